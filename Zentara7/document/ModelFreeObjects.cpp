// Where free objects lie: moving and resizing them, and binding them to the chart, the sub-chart
// or a box while they keep their place.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kKeep = -1;
constexpr LONG kBoundToOwner = BIND_NOTHING, kBoundToSubChart = BIND_SUBCHART, kBoundToBox = BIND_BOX;
constexpr LONG kBelowHeader = BIND_TOP2;
constexpr LONG kEdges = CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM;

CDoubleRect Moved(const CDoubleRect& rect, double dx, double dy) {
  return CDoubleRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

CDrawingStyle* StyleOf(const XPtr<XProperty>& property) { return dynamic_cast<CDrawingStyle*>(property.get()); }

}  // namespace

bool CZTModel::MoveFreeObject(CZTFreeObj* object, const CDRect* rect, LONG lineDirection, double grid, LONG beginHint) {
  constexpr LONG kPlacementHint = 7;
  IElementChart* chart = object ? object->GetZTChart() : nullptr;
  vlx::XObj* drawing = object ? object->GetXObj() : nullptr;
  if (!m_project || !rect || !chart || !drawing) return false;
  CDRect place(std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
               std::max(rect->top, rect->bottom));
  if (grid > 0.0)
    for (double* edge : {&place.left, &place.top, &place.right, &place.bottom}) *edge = std::round(*edge / grid) * grid;
  // Stored relative to what the object hangs on.
  const CDPoint offset = object->GetObjOffset(chart);
  CDrawingStyle drawn(kEdges);
  drawn.rect = CDoubleRect{place.left - offset.x, place.top - offset.y, place.right - offset.x, place.bottom - offset.y};
  CLineStyle line(CLineStyle::M_DIRECTION);
  line.direction = lineDirection;
  const XPtr<XProperty> drawnProperty = MakeProperty(XP_DRAWING, drawn), lineProperty = MakeProperty(XP_LINE, line);
  CXPropList list(drawnProperty.get());
  list.Add(lineProperty.get());
  CZTTransaction step(this, ModelString(IDS_CHANGE_OBJECT_PLACEMENT), beginHint);
  return ChangeProperties(drawing, &list, kPlacementHint, beginHint);
}

bool CZTModel::SetFreeObjectAnchor(CZTChart* chart, CZTFreeObj* object, vlx::XObj* anchorObject, LONG anchorKind, LONG binding,
                                   LONG side) {
  return Rebind(chart, object, anchorObject, anchorKind, binding, side, 3);
}

bool CZTModel::ChangeObjectPlacement(CZTFreeObj* object, LONG placement, vlx::XObj* anchorObject) {
  constexpr LONG kPlacementHint = 7;
  IElementChart* chart = object ? object->GetZTChart() : nullptr;
  if (!m_project || !chart) return false;
  CZTTransaction step(this, ModelString(IDS_CHANGE_OBJECT_PLACEMENT));
  return Rebind(chart, object, anchorObject, placement & 0xF00, placement & 0xF, placement & 0xF0, kPlacementHint);
}

bool CZTModel::UnanchorObject(vlx::XObj* drawing, CZTChart* chart, LONG hint) {
  auto* object = chart && drawing ? dynamic_cast<CZTFreeObj*>(chart->Find(drawing, true)) : nullptr;
  return object && Rebind(chart, object, nullptr, kBoundToSubChart, kKeep, kKeep, hint ? hint : 6);
}

bool CZTModel::UnanchorObjects(XIterator* objects, CZTChart* chart, LONG hint) {
  if (!m_project || !objects || !chart) return false;
  CZTTransaction step(this, ModelString(IDS_UNANCHOR_OBJECTS));
  bool unanchored = true;
  objects->Restart();
  for (XPtr<vlx::XObj> item; objects->GetNext(&item);)
    if (dynamic_cast<XChDrawing*>(item.get())) unanchored = UnanchorObject(item.get(), chart, hint) && unanchored;
  return unanchored;
}

bool CZTModel::Rebind(IElementChart* chart, CZTFreeObj* object, vlx::XObj* anchorObject, LONG anchorKind, LONG binding, LONG side,
                      LONG endHint) {
  XChSubChart* subChart = chart ? chart->GetXSubChart() : nullptr;
  vlx::XObj* drawing = object ? object->GetXObj() : nullptr;
  const XPtr<XProperty> current = ReadProperty(drawing, XP_DRAWING);
  if (!m_project || !subChart || !current) return false;
  const CDrawingStyle& now = *StyleOf(current);
  LONG members = kEdges;
  XPtr<vlx::XObj> anchor = now.anchor;
  if (anchorKind != kKeep) {
    members |= CDrawingStyle::M_BINDING;
    anchor.Release();
    if (anchorKind == kBoundToSubChart) {
      anchor = XPtr<vlx::XObj>(subChart);
    } else if (anchorKind == kBoundToOwner) {
      XPtr<XChart> owner;
      if (subChart->GetChart(&owner) && owner) anchor = XPtr<vlx::XObj>(owner.get());
    } else if (anchorKind == kBoundToBox) {
      auto* box = dynamic_cast<XChPosition*>(anchorObject);
      if (!box) return false;
      anchor = XPtr<vlx::XObj>(box);
    }
  }
  if (binding != kKeep) members |= CDrawingStyle::M_HOR_BINDING;
  if (side != kKeep) members |= CDrawingStyle::M_VERT_BINDING;
  const LONG kind = anchorKind != kKeep ? anchorKind : now.binding;
  const LONG horizontal = binding != kKeep ? binding : now.horBinding;
  LONG vertical = side != kKeep ? side : now.vertBinding;
  if (kind == kBoundToOwner && vertical == kBelowHeader) vertical = 0;
  CDrawingStyle bound(members);
  bound.binding = static_cast<EDrawingBinding>(kind);
  bound.anchor = anchor;
  bound.horBinding = static_cast<EDrawingBinding>(horizontal);
  bound.vertBinding = static_cast<EDrawingBinding>(vertical);
  // The same place on the chart, measured from the new reference point.
  const CDPoint from = object->GetObjOffset(chart);
  const CDPoint to = CZTFreeObj::GetObjOffsetSt(chart, kind, anchor.get(), horizontal, vertical);
  bound.rect = Moved(now.rect, from.x - to.x, from.y - to.y);
  return DoCommandOnObject(drawing, MakeProperty(XP_DRAWING, bound).get(), endHint, 0);
}

bool CZTModel::RefreshDrawing(vlx::XObj* drawing, CZTChart* chart) {
  if (!RebindDrawing(drawing, chart)) return false;
  chart->InitFreeObjects();
  CViewUpdateInfo changed;
  changed.GetInitInfo().SetInitKind(CInitInfo::kFreeObjectsChanged);
  chart->Reconstruct(changed);
  return true;
}

bool CZTModel::RebindDrawing(vlx::XObj* drawing, CZTChart* chart) {
  constexpr double kMoved = 1e-6;
  const XPtr<XProperty> current = ReadProperty(drawing, XP_DRAWING);
  if (!m_project || !chart || !current) return false;
  const CDrawingStyle& now = *StyleOf(current);
  if (now.binding != kBoundToOwner && now.binding != kBoundToSubChart) return true;
  const auto offset = [chart](LONG horizontal, LONG vertical) {
    return CZTFreeObj::GetObjOffsetSt(chart, kBoundToSubChart, nullptr, horizontal, vertical);
  };
  const CDPoint stored = offset(now.horBinding, now.vertBinding), origin = offset(0, 0);
  const CDoubleRect onChart = Moved(now.rect, stored.x - origin.x, stored.y - origin.y);
  const int found = CZTChart::GetBinding(CDRect(onChart.left, onChart.top, onChart.right, onChart.bottom), chart);
  const LONG horizontal = found & 0xF;
  LONG vertical = found & 0xF0;
  if (now.binding == kBoundToOwner && vertical == kBelowHeader) vertical = 0;
  if (horizontal == now.horBinding && vertical == now.vertBinding) return true;
  CDrawingStyle bound(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING);
  bound.horBinding = static_cast<EDrawingBinding>(horizontal);
  bound.vertBinding = static_cast<EDrawingBinding>(vertical);
  const CDPoint fresh = offset(horizontal, vertical);
  bound.rect = Moved(now.rect, stored.x - fresh.x, stored.y - fresh.y);
  if (std::fabs(bound.rect.left - now.rect.left) >= kMoved || std::fabs(bound.rect.top - now.rect.top) >= kMoved ||
      std::fabs(bound.rect.right - now.rect.right) >= kMoved || std::fabs(bound.rect.bottom - now.rect.bottom) >= kMoved)
    bound.members |= kEdges;
  return DoCommandOnObject(drawing, MakeProperty(XP_DRAWING, bound).get(), 6, 0);
}
