#include "ZTChart/elements/free/CZTFreeObj.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "elements/chart/DrawingChanges.h"
#include "platform/gdi/Graphics.h"

bool CZTFreeObj::GetBinding(int& horizontal, int& vertical, int& kind, XPtr<vlx::XObj>* anchor) const {
  CDrawingStyle style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING | CDrawingStyle::M_BINDING);
  if (!m_pDrawing || !m_pDrawing->GetDrawingStyle(style)) return false;
  horizontal = style.horBinding;
  vertical = style.vertBinding;
  kind = style.binding;
  if (anchor) *anchor = style.anchor;
  return true;
}

bool CZTFreeObj::IsAnchorToPosition() const {
  int horizontal = 0, vertical = 0, kind = 0;
  return GetBinding(horizontal, vertical, kind, nullptr) && kind == BIND_BOX;
}

bool CZTFreeObj::IsAnchorToFreeFormBox() const {
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (!GetBinding(horizontal, vertical, kind, std::addressof(anchor)) || kind != BIND_BOX) return false;
  auto* position = dynamic_cast<XChPosition*>(anchor.get());
  return position && (position->GetFlags(0) & CZTGroupBox::kFreeForm) != 0;
}

CDPoint CZTFreeObj::GetObjOffset(IElementChart* chart) const {
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (!GetBinding(horizontal, vertical, kind, std::addressof(anchor))) return {};
  return GetObjOffsetSt(chart, kind, anchor, horizontal, vertical);
}

CDPoint CZTFreeObj::GetObjOffsetSt(IElementChart* chart, int kind, vlx::XObj* anchor, int horizontal, int vertical) {
  if (!chart) return {};
  if (kind == BIND_BOX) {
    auto* box = dynamic_cast<CZTBox*>(chart->FindBox(dynamic_cast<XChPosition*>(anchor), 7));
    if (!box) return {};
    CDPoint at = box->GetPosition();
    const CDSize size = box->GetAdjustedSize();
    at.x += horizontal == BIND_CENTER ? size.cx / 2 : (horizontal == BIND_RIGHT ? size.cx : 0.0);
    switch (vertical) {
      case BIND_TOP2: at.y += chart->GetTitleHeight(false); break;
      case BIND_MIDDLE: at.y += size.cy / 2; break;
      case BIND_BOTTOM: at.y += size.cy; break;
      default: break;
    }
    return at;
  }
  const CDSize size = chart->GetSize();
  const double distance = chart->GetFreeObjDis();
  CDPoint at(horizontal == BIND_CENTER ? size.cx / 2 : (horizontal == BIND_RIGHT ? size.cx : 0.0), 0.0);
  switch (vertical) {
    case BIND_TOP: at.y = -distance; break;
    case BIND_TOP2: at.y = chart->GetTitleHeight(false) + chart->GetHeaderHeight(false); break;
    case BIND_MIDDLE: at.y = size.cy / 2 - distance / 2; break;
    case BIND_BOTTOM: at.y = size.cy; break;
    default: break;
  }
  return at;
}

int CZTFreeObj::GetDrawingType() const {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  return m_pDrawing && m_pDrawing->GetDrawingStyle(style) ? style.drawingType : 0;
}

CDRect CZTFreeObj::GetStoredRect() const {
  IElementChart* chart = GetZTChart();
  return chart ? chart->GetDrawingChanges().GetRect(m_pDrawing) : CDRect();
}

void CZTFreeObj::StoreRect(const CDRect& rect) {
  if (IElementChart* chart = GetZTChart()) chart->GetDrawingChanges().SetRect(m_pDrawing, rect);
}

// Chart area

CDPoint CZTFreeObj::GetChartAreaMove(const CDRect& r) const {
  constexpr double e = 1e-6;
  const CDSize size = GetZTChart()->GetSize();
  CDPoint by;
  if (r.left < -e) by.x = -r.left;
  else if (size.cx + e < r.right) by.x = size.cx - r.right;
  if (r.top < -e) by.y = -r.top;
  else if (size.cy + e < r.bottom) by.y = size.cy - r.bottom;
  if (std::abs(by.x) <= e && std::abs(by.y) <= e) return {};
  return by;
}

void CZTFreeObj::Adjust() {
  if (!GetZTChart() || IsAnchorToPosition()) return;
  const CDPoint by = GetChartAreaMove(m_rect);
  if (by.x == 0.0 && by.y == 0.0) return;
  CDRect stored = GetStoredRect();
  stored.OffsetRect(by.x, by.y);
  StoreRect(stored);
  Offset(by);
}

bool CZTFreeObj::IsVisible() const {
  IElementChart* chart = GetZTChart();
  if (!chart) return true;
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (!GetBinding(horizontal, vertical, kind, std::addressof(anchor)) || kind != BIND_BOX) return true;
  // A box that is gone takes its objects with it.
  CZTGroupBox* box = chart->FindBox(dynamic_cast<XChPosition*>(anchor.get()), 7);
  return box && box->IsVisible();
}

// Master-page objects at a uniform scale

CDPoint CZTFreeObj::GetUniformedMPOffset(double s) const {
  IElementChart* chart = GetZTChart();
  int horizontal = 0, vertical = 0, kind = 0;
  if (!chart || !GetBinding(horizontal, vertical, kind, nullptr)) return {};
  const CDSize size = chart->GetSize();
  const CDRect r = GetDrawRect();
  CDPoint by;
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  if (horizontal == BIND_CENTER) by.x = (size.cx / 2 + (cx - size.cx / 2) * s) / s - cx;
  else if (horizontal == BIND_RIGHT) by.x = (size.cx - (size.cx - r.right) * s) / s - r.right;
  if (vertical == BIND_MIDDLE) by.y = (size.cy / 2 + (cy - size.cy / 2) * s) / s - cy;
  else if (vertical == BIND_BOTTOM) by.y = (size.cy - (size.cy - r.bottom) * s) / s - r.bottom;
  return by;
}

bool CZTFreeObj::IsUniformScaled(double& s) const {
  IElementChart* chart = GetZTChart();
  if (!m_bMPO || !chart || !chart->IsUniformMPO() || chart->GetLayoutMPMode()) return false;
  s = chart->GetUniformMPOScale();
  return s > 1e-6 && std::abs(s - 1.0) > 1e-6;
}

unsigned CZTFreeObj::AdjustContentUniformMPO(Gdiplus::Graphics* g, CDPoint& offset) {
  double s = 1.0;
  if (!g || !IsUniformScaled(s)) return 0;
  const unsigned state = g->Save();
  const Gdiplus::REAL page = g->GetPageScale();
  const CDPoint margin = GetZTChart()->GetLeftTopPageMargin();
  g->TranslateTransform(Gdiplus::REAL(-margin.x + margin.x / s), Gdiplus::REAL(-margin.y + margin.y / s));
  g->SetPageScale(Gdiplus::REAL(page * s));
  offset = GetUniformedMPOffset(s);
  Offset(offset);
  return state;
}

// Keyboard navigation

CZTElement* CZTFreeObj::GetNeighbour(bool next, bool (*accept)(const CZTFreeObj*)) {
  IElementChart* chart = GetZTChart();
  int horizontal = 0, vertical = 0, kind = 0;
  if (!chart) return nullptr;
  GetBinding(horizontal, vertical, kind, nullptr);
  const CZTFreeObjList& list = kind != BIND_NOTHING ? chart->GetFreeObjList() : chart->GetFreeMPObjList();
  std::vector<CZTFreeObj*> walk;
  for (CZTFreeObj* object : list)
    if (object && accept(object)) walk.push_back(object);
  if (!next) std::reverse(walk.begin(), walk.end());
  const auto at = std::find(walk.begin(), walk.end(), this);
  if (at == walk.end()) return nullptr;
  return std::next(at) == walk.end() ? walk.front() : *std::next(at);
}

namespace {

bool anyObject(const CZTFreeObj*) { return true; }

}  // namespace

CZTElement* CZTFreeObj::GetPrevObject() { return GetNeighbour(false, anyObject); }
CZTElement* CZTFreeObj::GetNextObject() { return GetNeighbour(true, anyObject); }

void CZTFreeObj::PostEditLayout(IElementView* view) {
  // One redraw of the view for the old and the new place.
  std::optional<CZTViewUpdator> update;
  if (view) update.emplace(view);
  Layout();
}
