#include "panels/tooltips/ZTBaseTooltip.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "panels/tooltips/TooltipWindow.h"
#include "platform/ui/Cursor.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

// Finds a box by its position in every part of the chart.
constexpr int kEverywhere = 7;

// The comment counts unless the view is editing it, or the chart shows comments anyway.
bool IsHiddenComment(CZTChart* chart, CZTComment* comment) {
  return comment && !comment->GetEditMode() && !chart->IsShowComments() && !comment->IsForceShowComment();
}

bool HasText(CZTChart* chart, CZTBox* box) {
  XPtr<XChDrawing> drawing = XGetKind7Item(box->GetXPosition());
  XVariant text;
  return drawing && drawing->GetPlainText(text, chart->GetXSubChart()) && text.GetText() && *text.GetText();
}

}  // namespace

CZTBaseTooltip::~CZTBaseTooltip() {
  if (m_project) UnregisterFrom(AfxGetChartApp());
}

void CZTBaseTooltip::renderToolTip(CDC*, const CRect&) { m_bShown = true; }

bool CZTBaseTooltip::InitTooltip(CWnd* window) {
  if (m_bShown) return false;
  m_pOwner = window;
  return true;
}

void CZTBaseTooltip::SetXProject(XProject* project) {
  if (!project || project == m_project.get()) return;
  XChartApp* hub = AfxGetChartApp();
  if (m_project && hub) UnregisterFrom(hub);
  if (hub) RegisterIn(hub, false);
  m_project = project;
}

void CZTBaseTooltip::SetBox(CZTBox* box) {
  m_pBox = box;
  m_position = box ? box->GetXPosition() : nullptr;
}

void CZTBaseTooltip::SetElement(CZTBoxElement* element) {
  auto* field = dynamic_cast<CZTField*>(element);
  XChField* data = field ? field->GetXField() : nullptr;
  m_fieldId = data ? data->GetId() : -1;
  m_pElement = field ? nullptr : element;
  m_pHitElement = element;
}

CZTView* CZTBaseTooltip::TakeActiveView() {
  XChartApp* hub = AfxGetChartApp();
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  if (!chart) return nullptr;
  m_pChart = chart;
  SetXProject(chart->GetXProject());
  return view;
}

bool CZTBaseTooltip::canDisplayToolTip() {
  if (m_bShown || !m_project) return false;
  CZTView* view = TakeActiveView();
  if (!view) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  if (view->GetSafeHwnd()) view->ScreenToClient(&cursor);
  CDPoint at(cursor.x, cursor.y);
  view->DPtoABS(at);
  CHitTestInfo info;
  CViewInfo vi(view);
  if (!m_pChart->HitTest(at, info, &vi, nullptr)) return false;
  CZTElement* hit = info.GetHitElement();
  auto* box = hit && hit->GetType() == eztBox ? dynamic_cast<CZTBox*>(hit) : nullptr;
  auto* record = dynamic_cast<CBoxHitTestInfo*>(info.GetElHitTestInfo());
  if (!box || !record) return false;
  if (m_kind == ettProfileTooltip) {
    if (record->GetHotSpotID() == -1) return false;
    SetElement(record->GetElement());
    return true;
  }
  if (m_kind == ettCommentTooltip)
    return record->GetHitTestType() == ehtComment && box == m_pBox && IsHiddenComment(m_pChart, box->GetComment()) &&
           HasText(m_pChart, box);
  return true;
}

void CZTBaseTooltip::OnItemsChanged(XUpdator*) {
  if (!m_position) return;
  auto* box = m_pChart ? dynamic_cast<CZTBox*>(m_pChart->FindBox(m_position.get(), kEverywhere)) : nullptr;
  if (!box) {
    m_pHitElement = nullptr;
    SetBox(nullptr);
    return;
  }
  m_pHitElement = m_pElement;
  XPtr<XChField> field;
  if (!m_pElement && m_fieldId != -1 && m_position->GetField(m_fieldId, &field) && field)
    m_pHitElement = box->GetField(field.get());
  SetBox(box);
}

void CZTBaseTooltip::PopWindow() {
  OnHideTooltip();
  if (m_pManager) m_pManager->Pop();
}

void CZTBaseTooltip::OnDocumentOpened(XProject*) { PopWindow(); }

void CZTBaseTooltip::OnDocumentClosed(XProject*) {
  if (m_bShown) PopWindow();
}
