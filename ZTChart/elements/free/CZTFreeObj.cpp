#include "ZTChart/elements/free/CZTFreeObj.h"

#include <memory>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"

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

CDPoint CZTFreeObj::GetObjOffset(CZTChart* chart) const {
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (!GetBinding(horizontal, vertical, kind, std::addressof(anchor))) return {};
  return GetObjOffsetSt(chart, kind, anchor, horizontal, vertical);
}

CDPoint CZTFreeObj::GetObjOffsetSt(CZTChart* chart, int kind, vlx::XObj* anchor, int horizontal, int vertical) {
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
