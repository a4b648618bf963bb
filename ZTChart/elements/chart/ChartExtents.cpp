// The rectangles of a chart's parts that its layout needs: boxes, connectors, shadows,
// auxiliary lines and free objects, and the sizes of the boxes.
#include <algorithm>
#include <array>

#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/ChartRects.h"
#include "elements/chart/ChartSettings.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"

namespace {

// A walk over the expanded boxes (hidden ones too), leaving out free-form boxes unless asked;
// each adder unites into a rectangle of its own, so that several parts are found in one walk.
template <void (*... Each)(CZTGroupBox*, CDRect&)>
std::array<CDRect, sizeof...(Each)> walkExtents(CZTChart* chart, bool includeFreeForm) {
  struct CWalk {
    bool skipFreeForm;
    std::array<CDRect, sizeof...(Each)> rects;
  } walk{!includeFreeForm && chart->HasFreeFormBoxes(), {}};
  chart->ForEachBox(
      [](CZTGroupBox* node, void* context) {
        auto& w = *static_cast<CWalk*>(context);
        if (w.skipFreeForm && node->IsFreeFormElement()) return;
        size_t i = 0;
        (Each(node, w.rects[i++]), ...);
      },
      kWalkHidden, &walk);
  return walk.rects;
}

CDRect boxRect(const CZTBox& box) { return CDRect(box.GetPosition(), box.GetAdjustedSize()); }

void addConnectors(CZTGroupBox* node, CDRect& into) {
  if (node->GetConnector().SegmentCount() > 0) UniteRect(into, node->GetConnector().GetDrawRect(false));
}

// The shadow the box is drawn with, kept as the layout's input (a box that cannot answer one has
// no shadow style).
void addShadow(CZTGroupBox* node, CDRect& into) {
  auto* box = node->AsBox();
  if (!box || !node->GetXPosition()) return;
  CDRect rect = boxRect(*box);
  if (CZTChart::GetShadowRect(rect, node->GetPositionShadowStyle())) UniteRect(into, rect);
}

// The box with its drill buttons and their labels; the second label is always the down one's.
CDRect withDrillMarks(const CZTBox& box, CDRect rect) {
  const bool down = box.IsDownDrill(), up = box.IsUpDrill();
  CChartStyle style;
  if (!(down || up) || !ReadChartStyle(box.GetZTChart(), style)) return rect;
  const bool buttons = style.arrowStyle >= 0 && style.arrowStyle <= 2;
  for (bool upMark : {false, true}) {
    if (!(upMark ? up : down)) continue;
    if (buttons) UniteRect(rect, box.GetDrillRect(upMark, nullptr));
    if (style.drillLabel == CChartStyle::DRILL_NONE) continue;
    const CDRect labels[] = {box.GetDrillLabelRect(upMark, nullptr, style, false),
                             box.GetDrillLabelRect(false, nullptr, style, true)};
    for (const CDRect& label : labels)
      if (!label.IsRectEmpty()) UniteRect(rect, label);
  }
  return rect;
}

void addBox(CZTGroupBox* node, CDRect& into) {
  if (node->HasChilds()) addConnectors(node, into);
  if (auto* box = node->AsBox()) UniteRect(into, withDrillMarks(*box, boxRect(*box)));
}

}  // namespace

CDRect CZTChart::GetConnectorsRect(bool includeFreeForm) { return walkExtents<addConnectors>(this, includeFreeForm)[0]; }

CDRect CZTChart::GetShadowsRect(bool includeFreeForm) { return walkExtents<addShadow>(this, includeFreeForm)[0]; }

std::pair<CDRect, CDRect> ConnectorsAndShadowsRects(CZTChart& chart, bool includeFreeForm) {
  const auto [connectors, shadows] = walkExtents<addConnectors, addShadow>(&chart, includeFreeForm);
  return {connectors, shadows};
}

CDRect CZTChart::GetBoxSizes(bool withObjects, bool includeFreeForm, CDRect* boxesOnly) {
  CDRect all = walkExtents<addBox>(this, includeFreeForm)[0];
  if (!withObjects) return all;
  CDRect boxes = all;
  const bool skipFreeForm = HasFreeFormBoxes() && !includeFreeForm;
  for (CZTFreeObj* object : m_freeObjects) {
    if (!object->IsAnchorToPosition() || !object->IsVisible() || (skipFreeForm && object->IsAnchorToFreeFormBox()))
      continue;
    UniteRect(all, object->GetDrawRect());
    if (object->GetType() != eztComment) UniteRect(boxes, object->GetDrawRect());
  }
  for (CZTAuxLine* line : m_auxLines) {
    if (skipFreeForm && line->IsConnectToFreeFormBox()) continue;
    UniteRect(all, line->GetDrawRect());
    UniteRect(boxes, line->GetDrawRect());
  }
  if (boxesOnly) *boxesOnly = boxes;
  return all;
}

CDRect CZTChart::GetAnchoredFreeObjectsRect(bool includeFreeForm) {
  CDRect rect;
  const bool skipFreeForm = HasFreeFormBoxes() && !includeFreeForm;
  for (CZTFreeObj* object : m_freeObjects)
    if (object->IsAnchorToPosition() && object->IsVisible() && !(skipFreeForm && object->IsAnchorToFreeFormBox()))
      UniteRect(rect, object->GetDrawRect());
  return rect;
}

CDRect CZTChart::GetNonAnchoredFreeObjectsRect(bool mp) {
  CDRect rect;
  if (!mp)
    for (CZTFreeObj* object : m_freeObjects)
      if (!object->IsAnchorToPosition()) UniteRect(rect, object->GetDrawRect());
  if (!IsRemoveMPO())
    for (CZTFreeObj* object : m_mpFreeObjects) UniteRect(rect, object->GetDrawRect());
  return rect;
}

CDRect CZTChart::GetAuxlinesRect(bool includeFreeForm) {
  CDRect rect;
  const bool skipFreeForm = HasFreeFormBoxes() && !includeFreeForm;
  for (CZTAuxLine* line : m_auxLines)
    if (line->IsVisible() && !(skipFreeForm && line->IsConnectToFreeFormBox())) UniteRect(rect, line->GetDrawRect());
  return rect;
}

CDSize CZTChart::GetMaxBoxSize() {
  CDSize largest;
  ForEachBox(
      [](CZTGroupBox* node, void* context) {
        auto* box = node->AsBox();
        if (!box) return;
        auto& size = *static_cast<CDSize*>(context);
        size.cx = std::max(size.cx, box->GetAdjustedSize().cx);
        size.cy = std::max(size.cy, box->GetAdjustedSize().cy);
      },
      kWalkHidden, &largest);
  return largest;
}

double CZTChart::GetBoxRatio(bool withoutExtension) {
  double width = GetSizeWithMargins().cx;
  if (withoutExtension) width -= GetExtSize().cx;
  return width <= 1e-6 ? 1.0 : GetMaxBoxSize().cx / width;
}
