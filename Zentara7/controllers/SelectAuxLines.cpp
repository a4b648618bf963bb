// The select tool's auxiliary lines: an end dragged to another box, a middle segment dragged
// sideways, the edge highlight while an end is dragged, and the cursors over a selected line.
#include "controllers/SelectController.h"

#include "VLZtxx/records/CAuxLineStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "controllers/LineTrackers.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

// While a line's end is dragged: over a box, and away from every box.
constexpr UINT kCursorEnd = 1000, kCursorEdge = 707;
// The model redraws the line's sub-chart after the change.
constexpr LONG kLineHint = 3;

bool Vertical(const CDPoint& a, const CDPoint& b) { return a.x == b.x && a.y != b.y; }

// The stored course of a route: the first stub, the middle leg's offset from the first stub's
// end, and the last stub.
struct CCourse {
  double first, middle, last;
};

CCourse CourseOf(const std::vector<CDPoint>& p, int searchDirection) {
  return {Vertical(p[0], p[1]) ? p[0].y - p[1].y : p[0].x - p[1].x,
          searchDirection & CZTAuxLine::kSearchX ? p[1].x - p[2].x : p[1].y - p[2].y,
          Vertical(p[4], p[5]) ? p[4].y - p[5].y : p[4].x - p[5].x};
}

// What an end of the line is anchored to: the position's record, as the model stores a new line.
XPtr<vlx::XObj> AnchorOf(XChPosition* position) {
  XPtr<XChRecord> record;
  if (position && position->GetRecord(&record) && record) return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(record.get()));
  return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(position));
}

bool StoreLineStyle(CZTModel* model, vlx::XObj* line, const CAuxLineStyle& style) {
  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_AUX_LINE));
  if (model->DoCommandOnObject(line, MakeProperty(XP_AUX_LINE, style).get(), kLineHint, 0)) return true;
  step.Rollback();
  return false;
}

}  // namespace

int CSelectController::TrackAuxLine(CZTElement* element, const CHitTestInfo& hit, int x, int y) {
  auto* line = dynamic_cast<CZTAuxLine*>(element);
  const auto* record = dynamic_cast<const CAuxLineHitTestInfo*>(hit.GetElHitTestInfo());
  if (!GetModel() || !GetView() || !line || !record) return 1;
  if (record->IsMiddleSegment()) return TrackAuxLineSegment(line, record->GetPointIndex(), CPoint(x, y));
  return TrackAuxLineEnd(line, *record, CPoint(x, y));
}

int CSelectController::TrackAuxLineEnd(CZTAuxLine* line, const CAuxLineHitTestInfo& record, CPoint point) {
  CZentaraView* view = GetView();
  const bool startGrabbed = line->IsStartSide(record.GetPointIndex());
  CZTBox* fixed = startGrabbed ? line->GetEndZTBox(1) : line->GetStartZTBox(1);
  const EBoxEdge fixedEdge = startGrabbed ? line->GetEndBoxEdge(1) : line->GetStartBoxEdge(1);
  if (!fixed || fixed->IsIntermediate()) return 1;
  XPtr<vlx::XObj> object(line->GetXObj());
  ShowToolCursor(kCursorEnd);
  m_connectionHighlight = true;
  if (CZTBox* box = HitBox(point)) HighlightEdge(view, box);
  CAuxLineTracker tracker(this, fixed, fixedEdge);
  const bool tracked = tracker.TrackRubberBandInView(point, true) != 0;
  m_connectionHighlight = false;
  ClearEdge(view);
  if (!tracked) return 1;
  CRect band;
  tracker.GetConstrainedRect(band);
  const CPoint drop = band.BottomRight();
  CZTBox* target = HitBox(drop);
  if (!target || target->IsIntermediate() || !object) return 2;
  const XPtr<XProperty> stored = ReadProperty(object.get(), XP_AUX_LINE);
  auto* read = dynamic_cast<CAuxLineStyle*>(stored.get());
  if (!read) return 2;
  CDPoint at(drop.x, drop.y);
  view->DPtoABS(at);
  CAuxLineStyle style = *read;
  (startGrabbed ? style.positionOne : style.positionTwo) = AnchorOf(target->GetXPosition());
  (startGrabbed ? style.edgeOne : style.edgeTwo) = target->GetEdge(at);
  // No course: the line is routed anew.
  style.displacement = XVariant();
  style.members = startGrabbed ? CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_EDGE_ONE
                               : CAuxLineStyle::M_POSITION_TWO | CAuxLineStyle::M_EDGE_TWO;
  style.members |= CAuxLineStyle::M_DISPLACEMENT;
  return StoreLineStyle(GetModel(), object.get(), style) ? 0 : 2;
}

int CSelectController::TrackAuxLineSegment(CZTAuxLine* line, int segment, CPoint point) {
  CZentaraView* view = GetView();
  double low = 0, high = 0;
  bool horizontal = false;
  CDPoint a, b;
  if (!line->GetDragInfo(segment, low, high, horizontal, a, b)) return 1;
  // A horizontal segment moves up and down, a vertical one sideways.
  CAuxTracker tracker(this, low, high, horizontal, a, b);
  if (!tracker.TrackRubberBandInView(point, true)) return 1;
  CRect band;
  tracker.GetConstrainedRect(band);
  const int pixels = horizontal ? band.bottom - point.y : band.right - point.x;
  const double offset = view->DPtoABS(pixels, pixels).cx;
  const std::vector<CDPoint>& route = line->GetPoints();
  XPtr<vlx::XObj> object(line->GetXObj());
  if (pixels == 0 || !object || route.size() <= 5) return 2;
  CCourse course = CourseOf(route, line->GetSrchDirection());
  switch (segment) {
    case 1: course.first -= offset; break;
    case 2: course.middle -= offset; break;
    case 3: course.last += offset; break;
    default: return 2;
  }
  const XPtr<XProperty> stored = ReadProperty(object.get(), XP_AUX_LINE);
  auto* read = dynamic_cast<CAuxLineStyle*>(stored.get());
  if (!read) return 2;
  CAuxLineStyle style = *read;
  style.members = CAuxLineStyle::M_DISPLACEMENT | CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_EDGE_TWO;
  // A course is kept from the sides the route leaves its boxes through, never from a centre.
  if (style.edgeOne == ebeCentre) style.edgeOne = line->GetStartBoxEdge(1);
  if (style.edgeTwo == ebeCentre) style.edgeTwo = line->GetEndBoxEdge(1);
  const double lengths[3] = {course.first, course.middle, course.last};
  style.displacement.SetArray(3, lengths);
  return StoreLineStyle(GetModel(), object.get(), style) ? 0 : 2;
}

void CSelectController::ShowTrackerInfo(const CRect& rect, CZTTracker* tracker) {
  CZentaraView* view = GetView();
  CPoint cursor;
  if (m_connectionHighlight && view && GetCursorPos(&cursor)) {
    view->ScreenToClient(&cursor);
    if (CZTBox* box = HitBox(cursor)) {
      HighlightEdge(view, box);
      ShowToolCursor(kCursorEdge);
    } else {
      ClearEdge(view);
      ShowToolCursor(0);
    }
  }
  CSelController::ShowTrackerInfo(rect, tracker);
}

void CSelectController::OnDeactivate(int nextKind) {
  m_connectionHighlight = false;
  ClearEdge(GetView());
  CSelController::OnDeactivate(nextKind);
}

bool CSelectController::AuxLineEndCursor(CZTElement* element, const CHitTestInfo& hit) {
  auto* line = dynamic_cast<CZTAuxLine*>(element);
  const auto* record = dynamic_cast<const CAuxLineHitTestInfo*>(hit.GetElHitTestInfo());
  if (!line || !record || !CanTrackElements()) return false;
  double low = 0, high = 0;
  bool horizontal = false;
  CDPoint a, b;
  if (record->IsMiddleSegment() && line->GetDragInfo(record->GetPointIndex(), low, high, horizontal, a, b))
    SetCursorForHitPart(horizontal ? ehtTop : ehtRight);
  else SetCursorForHitPart(ehtAuxLine);
  return true;
}
