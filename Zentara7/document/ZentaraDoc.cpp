// The document's life and its links: the model it owns, the hub it hears, its views and frames.
#include "document/ZentaraDoc.h"

#include <algorithm>
#include <map>

#include <unistd.h>

#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "document/ChartDialogs.h"
#include "document/DataRefresh.h"
#include "tools/refresh/RefreshDocument.h"
#include "document/DocumentHost.h"
#include "document/ModelStrings.h"
#include "document/SortComparers.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XUpdator.h"

namespace {

constexpr DWORD kSwitchesChanged = 0x800;

// The extension of the archive's file, with its dot; empty without a file.
CString ArchiveExtension(const CArchive& archive) {
  const CString path = archive.GetFile() ? archive.GetFile()->GetFilePath() : CString();
  const int dot = path.ReverseFind(u'.');
  return dot < 0 || dot < path.ReverseFind(u'/') ? CString() : path.Mid(dot);
}

}  // namespace

BEGIN_MESSAGE_MAP(CZentaraDoc, CZentaraDocBase)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSaveCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAsCommand)
ON_COMMAND(ID_DISCARD_CHANGES, OnDiscardChanges)
ON_UPDATE_COMMAND_UI(ID_DISCARD_CHANGES, OnUpdateDiscardChanges)
ON_COMMAND(ID_SHOW_HIDDEN_BOXES, OnShowHiddenBoxes)
ON_UPDATE_COMMAND_UI(ID_SHOW_HIDDEN_BOXES, OnUpdateShowHiddenBoxes)
ON_COMMAND(ID_SHOW_HIDDEN_LINES, OnShowHiddenLines)
ON_UPDATE_COMMAND_UI(ID_SHOW_HIDDEN_LINES, OnUpdateShowHiddenLines)
ON_COMMAND(ID_SHOW_HIDDEN_FIELDS, OnShowHiddenFields)
ON_UPDATE_COMMAND_UI(ID_SHOW_HIDDEN_FIELDS, OnUpdateShowHiddenFields)
ON_COMMAND(ID_SHOW_PAGE_LINES, OnShowPageLines)
ON_UPDATE_COMMAND_UI(ID_SHOW_PAGE_LINES, OnUpdateShowPageLines)
ON_COMMAND(ID_SHOW_SYMBOLS, OnShowSymbols)
ON_UPDATE_COMMAND_UI(ID_SHOW_SYMBOLS, OnUpdateShowSymbols)
ON_COMMAND(ID_SHOW_GRID, OnShowGrid)
ON_UPDATE_COMMAND_UI(ID_SHOW_GRID, OnUpdateShowGrid)
ON_COMMAND(ID_SHOW_RULER, OnShowRuler)
ON_UPDATE_COMMAND_UI(ID_SHOW_RULER, OnUpdateShowRuler)
ON_COMMAND(ID_SHOW_COMMENTS, OnShowComments)
ON_UPDATE_COMMAND_UI(ID_SHOW_COMMENTS, OnUpdateShowComments)
ON_COMMAND(ID_AUTO_RECALCULATE, OnAutoRecalculate)
ON_UPDATE_COMMAND_UI(ID_AUTO_RECALCULATE, OnUpdateAutoRecalculate)
ON_COMMAND(ID_RECALCULATE, OnRecalculate)
ON_UPDATE_COMMAND_UI(ID_RECALCULATE, OnUpdateRecalculate)
ON_COMMAND(ID_RESERVED, OnNoAction)
ON_COMMAND(ID_NOT_STARTED, OnNoAction)
ON_UPDATE_COMMAND_UI(ID_NOT_STARTED, OnUpdateDisabled)
ON_COMMAND(ID_REPORT_SETTINGS, OnNoAction)
ON_UPDATE_COMMAND_UI(ID_REPORT_SETTINGS, OnUpdateDisabled)
ON_COMMAND(ID_SEND_MAIL, OnSendMail)
ON_UPDATE_COMMAND_UI(ID_SEND_MAIL, OnUpdateSendMail)
ON_COMMAND(ID_DEFINE_FIELDS, OnDataDefinefields)
ON_COMMAND(ID_REFRESH_DATA, OnRefreshData)
ON_UPDATE_COMMAND_UI(ID_REFRESH_DATA, OnUpdateRefresh)
ON_COMMAND(ID_REFRESH_PROPERTIES, OnRefreshProperties)
ON_UPDATE_COMMAND_UI(ID_REFRESH_PROPERTIES, OnUpdateRefresh)
ON_COMMAND(ID_INSERT_NEW_CHART, OnInsertNewChart)
ON_UPDATE_COMMAND_UI(ID_INSERT_NEW_CHART, OnUpdateInsertNewChart)
ON_COMMAND(ID_PHOTO_MANAGER, OnRunPhotoManager)
END_MESSAGE_MAP()

CZentaraDoc::CZentaraDoc() {
  // The document hears every notice before the panels do.
  RegisterIn(AfxGetChartApp(), true);
}

CZentaraDoc::~CZentaraDoc() { UnregisterFrom(GetRegisteredApp()); }

void CZentaraDoc::Serialize(CArchive& archive) {
  if (archive.IsLoading()) {
    Gv5Reader reader(archive);
    m_model.Load(&reader, ArchiveExtension(archive));
  } else {
    Gv5Writer writer(archive);
    m_model.Store(&writer);
    m_saveHelper.reset();
  }
}

XSaveChoice* CZentaraDoc::GetSaveChoice() {
  m_saveHelper.emplace(this);
  return &*m_saveHelper;
}

BOOL CZentaraDoc::IsModified() { return CZentaraDocBase::IsModified() || m_model.IsModified(); }

void CZentaraDoc::SetModifiedFlag(BOOL modified) {
  CZentaraDocBase::SetModifiedFlag(modified);
  m_model.SetModified(modified ? 1 : 0);
}

bool CZentaraDoc::ShowPosition(XChart* chart, XChPosition* box) {
  for (CView* view : GetViews())
    if (auto* chartView = dynamic_cast<CZTView*>(view); chartView && chart && chartView->GetXChart() == chart)
      return chartView->DoSelectPosition(box, false, false);
  return false;
}

CZTModel* CZentaraDoc::OpenProjectDocument(const CString& path) {
  // A missing file fails quietly, without the application's message.
  if (::access(ToUtf8(path.str()).c_str(), R_OK) != 0) return nullptr;
  auto* other = AfxGetApp() ? dynamic_cast<CZentaraDoc*>(AfxGetApp()->OpenDocumentFile(path)) : nullptr;
  return other ? &other->GetModel() : nullptr;
}

void CZentaraDoc::CollectChildFrames(std::vector<CFrameWnd*>& frames) const {
  for (CView* view : GetViews())
    if (CFrameWnd* frame = view->GetParentFrame(); frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
      frames.push_back(frame);
}

template <class Call>
void CZentaraDoc::ForViewsAndFrames(Call call) {
  // Copies: a notice may close a view.
  const std::vector<CView*> views = GetViews();
  std::vector<CFrameWnd*> frames;
  for (CView* view : views)
    if (auto* listener = dynamic_cast<INotifyElement*>(view)) call(*listener);
  CollectChildFrames(frames);
  for (CFrameWnd* frame : frames)
    if (auto* listener = dynamic_cast<INotifyElement*>(frame)) call(*listener);
}

void CZentaraDoc::OnItemsChanged(XUpdator* updator) {
  m_model.OnItemsChanged(updator);
  ForViewsAndFrames([updator](INotifyElement& element) { element.OnItemsChanged(updator); });
  RetypeSplitCondition(updator);
  // The project's display switches changed: the rulers follow theirs.
  if (updator && (updator->GetChangeFlags(vlx::kProjectClass) & kSwitchesChanged) && m_model.GetProject()) ShowRulers();
}

void CZentaraDoc::RetypeSplitCondition(XUpdator* updator) {
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  if (!updator || !m_splitInfo.m_pLevelCondition || !updator->GetTypeChanges(changes) || changes.empty()) return;
  const std::map<vlx::XObj*, expression::ITypeChange*> retyped(changes.begin(), changes.end());
  m_splitInfo.m_pLevelCondition->ChangeTypes(retyped);
}

void CZentaraDoc::OnSelectionChanged(ISelectionChange* change, CZTView* view) {
  ForViewsAndFrames([change, view](INotifyElement& element) { element.OnSelectionChanged(change, view); });
  m_model.OnSelectionChanged(change, view);
}

void CZentaraDoc::OnDocumentOpened(XProject* project) {
  ForViewsAndFrames([project](INotifyElement& element) { element.OnDocumentOpened(project); });
  m_model.OnDocumentOpened(project);
}

void CZentaraDoc::OnDocumentClosed(XProject* project) {
  ForViewsAndFrames([project](INotifyElement& element) { element.OnDocumentClosed(project); });
  m_model.OnDocumentClosed(project);
}

void CZentaraDoc::OnCloseDocument() {
  XChartApp* hub = GetRegisteredApp();
  if (XProject* project = m_model.GetProject(); project && !m_bInternal && hub) hub->NotifyDocumentClosed(project);
  CZentaraDocBase::OnCloseDocument();
}

void CZentaraDoc::OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }

void CZentaraDoc::OnRefreshData() { DoRefreshDocument(*this, true); }

void CZentaraDoc::OnUpdateRefresh(CCmdUI* ui) {
  // Asked once: whether the project came from a data source does not change while it is open.
  if (m_refreshable == -1 && m_model.GetProject()) {
    IZentaraDocHost* host = GetZentaraDocHost();
    m_refreshable = IsProjectRefreshable(m_model.GetProject(), host ? host->GetDbMgr() : nullptr) ? 1 : 0;
  }
  ui->Enable(m_refreshable == 1);
}

void CZentaraDoc::OnInsertNewChart() {
  XChartApp* hub = AfxGetChartApp();
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  if (!view || !view->GetXSubChart()) return;
  CZTSelection* selection = view->GetSelection();
  auto* box = selection && selection->GetCount() == 1 ? dynamic_cast<CZTBox*>(selection->GetActiveElement()) : nullptr;
  CNewChartDlg(&m_model, view->GetXSubChart(), box ? box->GetXPosition() : nullptr, nullptr).DoModal();
}

void CZentaraDoc::OnUpdateInsertNewChart(CCmdUI* ui) {
  XChartApp* hub = AfxGetChartApp();
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  ui->Enable(!(view && view->GetDocument() == this && view->GetMasterPageMode()));
}

bool CZentaraDoc::GetProjectSwitch(LONG member) {
  CProjectStyle style(member);
  BYTE* field = CZTModel::ProjectSwitch(style, member);
  XProject* project = m_model.GetProject();
  return field && project && project->GetProjectStyle(style) && *field != 0;
}
