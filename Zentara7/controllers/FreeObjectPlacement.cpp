// Aligning the selected free objects and free-form boxes to each other, binding free objects to a
// place of the page, and moving one free object with its binding kept up to date.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/view/CZTView.h"
#include "controllers/ZTController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

constexpr double kNoMove = 1e-6;

CDRect Normalised(const CDRect& rect) {
  return CDRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom));
}

// What an aligned element is, and where it lies before the move.
struct CAligned {
  CZTElement* element;
  CZTFreeObj* object;  // null for a free-form box
  CDRect rect;
};

CDRect RectOf(CZTElement* element) {
  if (auto* line = dynamic_cast<CZTFreeObjLine*>(element)) return Normalised(line->GetAccurateRect());
  return Normalised(element->GetDrawRect());
}

// The common edge or extent of the mode, over all rectangles: (low, high) on the mode's axis.
std::pair<double, double> Reference(int mode, const std::vector<CAligned>& items) {
  const bool horizontal = mode <= 3;
  double low = horizontal ? items.front().rect.left : items.front().rect.top;
  double high = horizontal ? items.front().rect.right : items.front().rect.bottom;
  for (const CAligned& item : items) {
    low = std::min(low, horizontal ? item.rect.left : item.rect.top);
    high = std::max(high, horizontal ? item.rect.right : item.rect.bottom);
  }
  return {low, high};
}

CDPoint AlignOffset(int mode, const CDRect& r, std::pair<double, double> reference) {
  const auto [low, high] = reference;
  switch (mode) {
    case 1: return {low - r.left, 0.0};
    case 2: return {((high + low) - r.right - r.left) * 0.5, 0.0};
    case 3: return {high - r.right, 0.0};
    case 4: return {0.0, low - r.top};
    case 5: return {0.0, ((high + low) - r.bottom - r.top) * 0.5};
    default: return {0.0, high - r.bottom};
  }
}

// The stored offset of an object bound to a free-form box, put flush with the box on the mode's
// axis: the edge, or the centre, of its own box.
CDoubleRect FlushWithBox(int mode, CDoubleRect stored, const CDSize& box, const CDSize& object, LONG horizontal,
                         LONG vertical) {
  const double w = box.cx, h = box.cy, a = object.cx, b = object.cy;
  const double hw = (a - (stored.right - stored.left)) * 0.5, hh = (b - (stored.bottom - stored.top)) * 0.5;
  const double bx = horizontal == BIND_CENTER ? -w / 2 : (horizontal == BIND_RIGHT ? -w : 0.0);
  const double by = vertical == BIND_TOP ? 0.0 : (vertical == BIND_MIDDLE ? -h / 2 : -h);
  switch (mode) {
    case 1: stored.left = bx + hw, stored.right = bx + a - hw; break;
    case 2: stored.left = bx + hw + (w - a) * 0.5, stored.right = bx - hw + (w + a) * 0.5; break;
    case 3: stored.left = bx + w - a + hw, stored.right = bx + w - hw; break;
    case 4: stored.top = by + hh, stored.bottom = by + b - hh; break;
    case 5: stored.top = by + hh + (h - b) * 0.5, stored.bottom = by - hh + (h + b) * 0.5; break;
    default: stored.top = by + h - b + hh, stored.bottom = by + h - hh; break;
  }
  return stored;
}

}  // namespace

bool CZTController::AlignFreeObjects(int mode) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (IsChartLocked() || !model || !chart || !selection || mode < 1 || mode > 6) return false;
  std::vector<CAligned> items;
  for (CZTElement* element : selection->GetSelectionList())
    if (element->IsFreeFormElement()) items.push_back({element, dynamic_cast<CZTFreeObj*>(element), RectOf(element)});
  if (items.size() < 2) return false;
  const auto reference = Reference(mode, items);
  CZTTransaction step(model, ViewString(IDS_STEP_ALIGN_FREE_OBJECTS));
  bool moved = false;
  for (const CAligned& item : items) {
    const CDPoint by = AlignOffset(mode, item.rect, reference);
    // An object on a free-form box is put flush with it even where it stands.
    const bool onFreeForm = item.object && item.object->IsAnchorToFreeFormBox();
    if (!onFreeForm && std::fabs(by.x) < kNoMove && std::fabs(by.y) < kNoMove) continue;
    CZTTransaction move(model, ViewString(IDS_STEP_MOVE_FREE_OBJECTS));
    const bool done = item.object ? MoveAlignedObject(item.object, item.rect, by, mode) : MoveFreeFormBox(item.element, by);
    moved = done || moved;
  }
  if (!moved) {
    step.Rollback();
    return false;
  }
  return step.End() == 0;
}

bool CZTController::MoveFreeFormBox(CZTElement* element, const CDPoint& by) {
  auto* box = dynamic_cast<CZTBox*>(element);
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (!position) return false;
  CPosLayout current;
  position->GetPosLayout(current, 0);
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_POS_LAYOUT)) return false;
  auto& layout = dynamic_cast<CPosLayout&>(*property);
  layout.flags = current.flags;
  layout.boxDisplacement = {current.boxDisplacement.first + by.x, current.boxDisplacement.second + by.y};
  property->SetMembers(CPosLayout::M_BOX_DISPLACEMENT);
  return GetModel()->DoCommandOnObject(position, property.get(), 6, 0);
}

bool CZTController::MoveAlignedObject(CZTFreeObj* object, const CDRect& rect, const CDPoint& by, int mode) {
  if (!MoveFreeObject(object, by)) return false;
  if (!object->IsAnchorToFreeFormBox()) return true;
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  CZTChart* chart = GetZTChart();
  vlx::XObj* drawing = object->GetXObj();
  const XPtr<XProperty> stored = ReadProperty(drawing, XP_DRAWING);
  auto* style = dynamic_cast<CDrawingStyle*>(stored.get());
  if (!style || !object->GetBinding(horizontal, vertical, kind, std::addressof(anchor))) return true;
  auto* box = dynamic_cast<CZTBox*>(chart->FindBox(dynamic_cast<XChPosition*>(anchor.get()), 7));
  if (!box) return true;
  CDrawingStyle flush(CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  flush.rect = FlushWithBox(mode, style->rect, box->GetAdjustedSize(), rect.Size(), horizontal, vertical);
  return GetModel()->DoCommandOnObject(drawing, MakeProperty(XP_DRAWING, flush).get(), 7, 0);
}

bool CZTController::MoveFreeObject(CZTFreeObj* object, const CDPoint& by, bool keepAnchor) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  IElementChart* chart = object ? object->GetZTChart() : nullptr;
  vlx::XObj* drawing = object ? object->GetXObj() : nullptr;
  const XPtr<XProperty> stored = ReadProperty(drawing, XP_DRAWING);
  auto* style = dynamic_cast<CDrawingStyle*>(stored.get());
  if (!model || !chart || !style) return false;
  // A line by what it covers; any other object by its stored rectangle, which its drawing
  // surrounds, placed on the chart.
  CDRect rect;
  if (auto* line = dynamic_cast<CZTFreeObjLine*>(object)) {
    rect = line->GetAccurateRect();
  } else {
    const CDPoint at = object->GetObjOffset(chart);
    rect = CDRect(style->rect.left + at.x, style->rect.top + at.y, style->rect.right + at.x, style->rect.bottom + at.y);
  }
  rect.OffsetRect(by);
  const double grid = view && IsSnapToGrid() ? view->GetGridNode() : -1.0;
  LONG direction = 0;
  if (const XPtr<XProperty> line = ReadProperty(drawing, XP_LINE))
    if (auto* lineStyle = dynamic_cast<CLineStyle*>(line.get())) direction = lineStyle->direction;
  CZTTransaction step(model, ViewString(IDS_STEP_MOVE_FREE_OBJECTS));
  if (!model->MoveFreeObject(object, &rect, direction, grid, 0)) {
    step.Rollback();
    return false;
  }
  // The chart shows the move when the step ends: the callers still hold its elements.
  int horizontal = 0, vertical = 0, kind = 0;
  if (!keepAnchor && object->GetBinding(horizontal, vertical, kind, nullptr))
    model->SetFreeObjectAnchor(GetZTChart(), object, nullptr, BIND_SUBCHART, horizontal, vertical);
  return step.End() == 0;
}

bool CZTController::MoveFreeObjects(CZTSelection* selection, CSize by, bool keepAnchor) {
  CZentaraView* view = GetView();
  if (!view || (by.cx == 0 && by.cy == 0)) return false;
  const CDSize inches = view->DPtoABS(by.cx, by.cy);
  return MoveFreeObjectsBy(selection, CDPoint(inches.cx, inches.cy), keepAnchor);
}

bool CZTController::MoveFreeObjectsBy(CZTSelection* selection, const CDPoint& by, bool keepAnchor) {
  CZTModel* model = GetModel();
  if (!model || !selection) return false;
  // The objects are gathered first: each move rebuilds what the selection holds.
  std::vector<XPtr<vlx::XObj>> drawings;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* object = dynamic_cast<CZTFreeObj*>(element); object && element->GetType() != eztComment && object->GetXObj())
      drawings.emplace_back(object->GetXObj());
  if (drawings.empty()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_MOVE_FREE_OBJECTS));
  bool moved = false;
  for (const XPtr<vlx::XObj>& drawing : drawings) {
    CZTChart* chart = GetZTChart();
    auto* object = chart ? dynamic_cast<CZTFreeObj*>(chart->Find(drawing.get(), true)) : nullptr;
    moved = (object && MoveFreeObject(object, by, keepAnchor)) || moved;
  }
  if (!moved) {
    step.Rollback();
    return false;
  }
  return step.End() == 0;
}

bool CZTController::MoveSelectionToCursor(CZTSelection* selection, const CDPoint& from, bool keepAnchor) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  CDRect bound;
  CPoint cursor;
  if (!view || !chart || IsChartLocked() || !selection || selection->IsEmpty() ||
      !selection->GetBoundRect(bound, true, true) || !GetCursorPos(&cursor))
    return false;
  view->ScreenToClient(&cursor);
  CDPoint at(cursor.x, cursor.y);
  view->DPtoABS(at);
  // Kept inside the chart as the drag's outline is, so the objects land where it was drawn.
  const CDSize size = chart->GetSize();
  const auto keep = [](double offset, double low, double high, double room) {
    return std::max(-low, std::min(offset, room - high));
  };
  const CDPoint by(keep(at.x - from.x, bound.left, bound.right, size.cx), keep(at.y - from.y, bound.top, bound.bottom, size.cy));
  return MoveFreeObjectsBy(selection, by, keepAnchor);
}

void CZTController::AnchorFreeObjects(LONG horizontal, LONG vertical) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  CZTElementList objects(false);
  if (IsChartLocked() || !model || !chart || !selection || !selection->GetFreeObjects(objects) || objects.IsEmpty())
    return;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_BINDING));
  // Objects bound to a box keep their binding.
  bool changed = false;
  for (CZTElement* element : objects) {
    auto* object = dynamic_cast<CZTFreeObj*>(element);
    int nowHorizontal = 0, nowVertical = 0, kind = 0;
    if (!object || object->IsAnchorToPosition() || !object->GetBinding(nowHorizontal, nowVertical, kind, nullptr)) continue;
    if (nowHorizontal == horizontal && nowVertical == vertical) continue;
    const LONG bound = kind != BIND_NOTHING ? BIND_SUBCHART : BIND_NOTHING;
    changed = model->SetFreeObjectAnchor(chart, object, nullptr, bound, horizontal, vertical) || changed;
  }
  if (changed) step.End();
  else step.Rollback();
}
