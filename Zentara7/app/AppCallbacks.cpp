// The services that every panel call-back shares: the active model, the model of a project, the
// keys panels pass on, the notice of a dialog still to come, and the host's version.
#include "app/ZentaraApp.h"

#include <memory>

#include "callbacks/DirectoryEdit.h"
#include "callbacks/TreePanelEdit.h"
#include "document/ModelStrings.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/DocManager.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"

CZTModel* CZentaraApp::GetActiveModel() const {
  CZentaraView* view = GetActiveChartView();
  return view ? view->GetModel() : nullptr;
}

IDirectoryEdit* CZentaraApp::getIDirectoryEdit() {
  if (!m_directoryEdit) m_directoryEdit = std::make_unique<CDirectoryEdit>(*this);
  return m_directoryEdit.get();
}

ISearchPanelEdit* CZentaraApp::getISearchPanelEdit() {
  getIDirectoryEdit();
  return m_directoryEdit.get();
}

ITreePanelEdit* CZentaraApp::getITreePanelEdit() {
  if (!m_treeEdit) m_treeEdit = std::make_unique<CTreePanelEdit>(*this);
  return m_treeEdit.get();
}

CZTModel* CZentaraApp::GetModelOfProject(XProject* project) const {
  if (!project || !m_pDocManager) return nullptr;
  for (const auto& docTemplate : m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (auto* chartDocument = dynamic_cast<CZentaraDoc*>(document))
        if (chartDocument->GetModel().GetProject() == project) return &chartDocument->GetModel();
  return nullptr;
}

XPtr<XChart> CZentaraApp::GetActiveChart() const {
  XPtr<XChart> chart;
  if (XChSubChart* subChart = GetActiveSubChart()) subChart->GetChart(&chart);
  return chart;
}

bool CZentaraApp::onDefaultKeyDown(UINT key, UINT repeatCount, UINT flags) {
  if (CZentaraView* view = GetActiveChartView())
    view->SendMessage(WM_KEYDOWN, key, LPARAM((repeatCount & 0xFFFF) | ((flags & 0xFFFF) << 16)));
  return false;
}

void CZentaraApp::TellNotAvailable() { AfxMessageBox(ModelString(IDS_NOT_AVAILABLE).GetString(), MB_ICONINFORMATION); }

int64_t CZentaraApp::getProgramVersion() {
  // The read-only word, then 7.0.554.
  const int64_t readOnly = GetAppKind() == 0 ? 0 : 1;
  return (readOnly << 48) | (int64_t(7) << 32) | (int64_t(0) << 16) | 554;
}
