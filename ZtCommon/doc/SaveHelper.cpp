#include "ZtCommon/SaveHelper.h"

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "app/ZtCommonStrings.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XSaveError.h"

namespace {

// The problem an older format has with a chart whose titles do not fit its page.
constexpr LONG kTitlesDoNotFit = 144;

}  // namespace

XSaveHelper::XSaveHelper(CZentaraDocBase* document)
    : m_pDocument(document), m_selection(document ? document->GetCurrentView() : nullptr) {}

bool XSaveHelper::solveErrors(XIterator* errors) {
  if (m_bWarnOnLoss) AfxMessageBox(IDS_FEATURES_LOST, MB_ICONEXCLAMATION);
  bool solved = true;
  XPtr<vlx::XObj> next;
  while (solved && errors && errors->GetNext(&next)) {
    auto* error = dynamic_cast<XSaveError*>(next.get());
    if (!error) continue;
    if (error->GetCode() != kTitlesDoNotFit) {
      solved = error->Repair(-1, 0, 0, 0, 0);
      continue;
    }
    CZTView* view = m_pDocument ? m_pDocument->GetCurrentView() : nullptr;
    CZTChart* chart = view ? view->GetZTChart() : nullptr;
    solved = chart && error->Repair(0, chart->GetHeaderHeight(false), chart->GetTitleHeight(false),
                                    chart->GetSize().cx, chart->GetSize().cy);
  }
  return solved;
}

vlx::XObj* XSaveHelper::getTopChoice() {
  if (!m_pDocument) return nullptr;
  CZTView* view = m_pDocument->GetCurrentView();
  switch (m_pDocument->GetSaveType()) {
    case CZentaraDocBase::estProject: return m_pDocument->GetXProject();
    case CZentaraDocBase::estChart: return view ? view->GetXChart() : nullptr;
    case CZentaraDocBase::estSubChart: return view ? view->GetXSubChart() : nullptr;
    case CZentaraDocBase::estSelection: return view ? static_cast<XSelection*>(&m_selection) : nullptr;
  }
  return nullptr;
}

bool XSaveHelper::enumChoices(int classId, XIterator** choices) {
  if (!m_pDocument) return false;
  if (m_pDocument->GetSaveType() != CZentaraDocBase::estProject) {
    if (choices) *choices = nullptr;
    return true;
  }
  XProject* project = m_pDocument->GetXProject();
  return project && project->enumChoices(classId, choices);
}

bool XSaveHelper::enumFlags(int* flags) {
  if (!m_pDocument) return false;
  if (flags) *flags = m_pDocument->GetSaveChoiceFlags();
  return m_pDocument->GetSaveChoiceFlags() != 0;
}
