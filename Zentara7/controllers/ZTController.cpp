#include "controllers/ZTController.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/view/CZTSelection.h"
#include "ZTChart/view/CZTViewUpdator.h"
#include "controllers/ZTViewport.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"

namespace {

// The chart's box walk over every box, the hidden and collapsed ones too.
constexpr int kAllBoxes = 7;

// The box's first label or field, in tab order, that is not a picture field.
CZTLabel* FirstTextTarget(CZTBox* box) {
  CZTLabel* target = box->GetFirstField();
  while (target) {
    auto* field = dynamic_cast<CZTField*>(target);
    if (!field || field->GetFieldType() != eftPicture) return target;
    target = box->GetNextLabelOrField(target, false, nullptr, nullptr, 0, false);
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZTController, CCmdTarget)
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CZTController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!m_active) return FALSE;
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, 0, 0);
  if (!entry) return FALSE;
  *result = entry->thunk(*this, AFX_MSGCALL{message, wParam, lParam, 0, nullptr});
  return TRUE;
}

CZentaraView* CZTController::GetView() const { return m_viewport ? m_viewport->GetView() : nullptr; }

CZTChart* CZTController::GetZTChart() const { return m_viewport ? m_viewport->GetZTChart() : nullptr; }

XProject* CZTController::GetXProject() const { return m_model ? m_model->GetProject() : nullptr; }

XChart* CZTController::GetXChart() const { return GetView() ? GetView()->GetXChart() : nullptr; }

CZTSelection* CZTController::GetSelection() const { return GetView() ? GetView()->GetSelection() : nullptr; }

bool CZTController::IsSelectionEmpty() const { return !GetSelection() || GetSelection()->IsEmpty(); }

CZTElement* CZTController::GetActiveElement() const {
  return GetSelection() ? GetSelection()->GetActiveElement() : nullptr;
}

bool CZTController::IsMasterPageMode() const { return GetView() && GetView()->GetMasterPageMode(); }

bool CZTController::IsChartLocked() const {
  XChart* chart = GetXChart();
  return chart && !chart->ShowsAllBoxes();
}

void CZTController::ShowLevels(int level) {
  CZTChart* chart = GetZTChart();
  CZentaraView* view = GetView();
  if (level < 1 || !m_model || !chart || !view) return;
  CZTViewUpdator update(view);
  CZTTransaction step(m_model, ViewString(IDS_STEP_SHOW_LEVEL));
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, kAllBoxes);
  for (CZTBox* box : boxes) m_model->SetCollapsed(box->GetXPosition(), box->GetLevel() >= level, 0);
  step.End();
  view->ClearSelection(true, true);
}

void CZTController::OnSelectCommand() {
  if (CZentaraView* view = GetView()) view->OnSelect(IsMasterPageMode() ? 7 : 0);
}

void CZTController::EnableViewSelection(bool show, bool quiet) {
  if (!IsSelectionController()) show = quiet = false;
  if (CZentaraView* view = GetView()) view->ShowSelection(show, !quiet);
}

bool CZTController::CanCopy() const {
  const CZentaraView* view = GetView();
  return view && !IsSelectionEmpty() && view->IsSelectionShown();
}

void CZTController::Cut() {
  if (!CanCut() || !m_model) return;
  CZTViewUpdator update(GetView());
  CZTTransaction step(m_model, ViewString(IDS_STEP_CUT));
  m_cutting = true;
  Copy();
  Delete(false);
  m_cutting = false;
}

bool CZTController::HitTest(CPoint point, CHitTestInfo& info) const {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return false;
  CDPoint at(point.x, point.y);
  view->DPtoABS(at);
  CViewInfo vi(view);
  return chart->HitTest(at, info, &vi, nullptr) && info.GetHitElement();
}

CZTField* CZTController::GetFieldAt(CPoint point) {
  CHitTestInfo info;
  if (!HitTest(point, info)) return nullptr;
  CZTElement* element = info.GetHitElement();
  if (auto* field = dynamic_cast<CZTField*>(element)) return field;
  auto* box = dynamic_cast<CZTBox*>(element);
  if (!box || !GetView()) return nullptr;
  CDPoint at(point.x, point.y);
  GetView()->DPtoABS(at);
  return box->GetField(at, nullptr);
}

int CZTController::StartTextEditor(CZTElement* element, CPoint point, int mode, int extra1, int extra2) {
  if (!m_viewport) return 0;
  m_viewport->StartTextEditor(element, point, mode, extra1, extra2, false, true, false);
  return 1;
}

void CZTController::StartTableEditor(CZTElement* element, bool force, CPoint point, int mode, int extra1, int extra2) {
  if (m_viewport) m_viewport->StartTableEditor(element, force, point, mode, extra1, extra2);
}

void CZTController::RequestControllerKind(int kind, bool always) {
  if (m_viewport) m_viewport->RequestController(kind, always, false, false);
}

void CZTController::ReturnToSelect() { RequestControllerKind(CZTViewport::kSelect, false); }

void CZTController::OnDoubleClick(int x, int y) {
  CZentaraView* view = GetView();
  if (!view) return;
  CHitTestInfo info;
  if (!HitTest(CPoint(x, y), info)) {
    view->ClearSelection(false, true);
    ReturnToSelect();
    return;
  }
  CZTElement* element = info.GetHitElement();
  CZTSelection* selection = GetSelection();
  if (selection && selection->IsActiveElement(element) && element->GetType() == eztBox && m_viewport) {
    CDPoint at(x, y);
    view->DPtoABS(at);
    if (CZTField* field = static_cast<CZTBox*>(element)->GetField(at, nullptr)) {
      const bool picture = field->GetPicture() != nullptr;
      m_viewport->Fill(field, CPoint(x, y), 0, 0, 0);
      m_viewport->RequestController(picture ? 3 : CZTViewport::kTextEdit, true, false, false);
      return;
    }
  }
  view->SetActiveElement(element, true, true, true);
  ReturnToSelect();
}

void CZTController::OnLButtonDblClk(UINT, CPoint point) { OnDoubleClick(point.x, point.y); }

void CZTController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZentaraView* view = GetView();
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
      return;
    case VK_ESCAPE:
      if (view && view->GetMasterPageMode()) view->PostMasterPageOff();
      ReturnToSelect();
      return;
    case VK_DELETE:
      Delete(true);
      return;
    default:
      if (view) view->OnViewKeyDown(key, repeat, flags);
  }
}

void CZTController::OnRButtonDown(UINT, CPoint) { ShowContextMenu(); }

int CZTController::EditElementText(CZTElement* element, CPoint point, WCHAR character, UINT keyData, int mode) {
  CZentaraView* view = GetView();
  if (!view || !GetZTChart() || !element) return 0;
  CZTElement* target = element;
  const bool atPoint = point.x != 0 || point.y != 0;
  if (auto* box = dynamic_cast<CZTBox*>(element); box && element->GetType() == eztBox) {
    if (atPoint) {
      CDPoint at(point.x, point.y);
      view->DPtoABS(at);
      target = box->GetFieldOrLabel(at, nullptr, false);
    } else {
      target = FirstTextTarget(box);
    }
    if (!target) return 0;
  }
  if (auto* field = dynamic_cast<CZTField*>(target); field && field->GetXField()) {
    const EFieldType type = field->GetFieldType();
    if (type == eftPicture || type == eftNone) return 0;
  }
  if (mode == 0 && !atPoint) mode = 2;
  return StartTextEditor(target, point, mode, int(character), int(keyData));
}
