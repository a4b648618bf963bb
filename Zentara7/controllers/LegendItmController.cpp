#include "controllers/LegendItmController.h"

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "controllers/ZTViewport.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kKeyTextEditKind = 10;
constexpr int kKeyTextHitPart = 9;

CLegendHitTestInfo* LegendKeyHitOf(const CHitTestInfo& hit) { return dynamic_cast<CLegendHitTestInfo*>(hit.GetElHitTestInfo()); }

}  // namespace

BEGIN_MESSAGE_MAP(CLegendItmController, CSelController)
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

bool CLegendItmController::IsActiveKeyHit(const CHitTestInfo& hit) const {
  CLegendHitTestInfo* legend = LegendKeyHitOf(hit);
  return legend && legend->GetLegendItem() && legend->GetLegendItem() == GetActiveElement();
}

int CLegendItmController::HitLegend(CPoint point) {
  CZentaraView* view = GetView();
  if (!view) return 0;
  CZTViewUpdator update(view);
  CHitTestInfo hit;
  CLegendHitTestInfo* legend = HitTest(point, hit) ? LegendKeyHitOf(hit) : nullptr;
  if (!legend) {
    m_reselect = false;
    OnDoubleClick(point.x, point.y);
    return 0;
  }
  int result = legend->IsOnText() ? kHitText : kHitKey;
  auto* active = dynamic_cast<CZTLegendItem*>(GetActiveElement());
  CZTLegendItem* key = legend->GetLegendItem();
  if (active && key != active) {
    if (key && key->GetZTLegend() == active->GetZTLegend()) {
      view->SetActiveElement(key, true, true, true);
      result |= kPickedOther;
    } else {
      m_reselect = false;
      OnDoubleClick(point.x, point.y);
    }
  }
  return result;
}

void CLegendItmController::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitLegend(point);
  if (!(hit & kHitText) || (hit & kPickedOther) || !GetViewport() || !GetActiveElement()) return;
  GetViewport()->Fill(GetActiveElement(), point, 0, 0, 0);
  RequestControllerKind(kKeyTextEditKind, true);
}

void CLegendItmController::OnRButtonDown(UINT flags, CPoint point) {
  if (HitLegend(point)) CSelController::OnRButtonDown(flags, point);
}

void CLegendItmController::OnLButtonDblClk(UINT flags, CPoint point) {
  CHitTestInfo hit;
  if (HitTest(point, hit) && IsActiveKeyHit(hit)) {
    if (CZentaraView* view = GetView()) view->SendMessage(WM_COMMAND, kFormatKeyCommand, 0);
    return;
  }
  CSelController::OnLButtonDblClk(flags, point);
}

bool CLegendItmController::OnSetCursor(CWnd*, UINT) {
  CZentaraView* view = GetView();
  POINT at{};
  if (!view || !GetCursorPos(&at)) return false;
  CPoint point(at.x, at.y);
  view->ScreenToClient(&point);
  CHitTestInfo hit;
  if (!HitTest(point, hit) || !IsActiveKeyHit(hit) || !LegendKeyHitOf(hit)->IsOnText()) return false;
  return SetCursorForHitPart(kKeyTextHitPart);
}

void CLegendItmController::OnDeactivate(int) {
  CZentaraView* view = GetView();
  if (!view) return;
  if (CZTSelection* selection = view->GetSelection()) selection->SetSelectionType(ESelectionType(0));
  auto* key = m_reselect ? dynamic_cast<CZTLegendItem*>(GetActiveElement()) : nullptr;
  if (key && key->GetZTLegend()) view->SetActiveElement(key->GetZTLegend(), true, true, true);
}

bool CLegendItmController::setXProp(XProperty* property, LONG mask) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (IsChartLocked() || !view || !chart) return false;
  CZTViewUpdator update(view);
  CZTElement* active = GetActiveElement();
  vlx::XObj* object = active ? active->GetXObj() : nullptr;
  const bool applied = ApplyPropertyToSelection(property, mask);
  if (CZTElement* again = object ? chart->Find(object, true) : nullptr) view->SetActiveElement(again, true, true, true);
  return applied;
}

void CLegendItmController::GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) {
  if (!IsChartLocked()) AnalyzeSelectionProperties(receiver, selector);
}
