// The select tool's connector segments: a bus dragged across, or the stem's end at the bus
// dragged along the stem, moves the bus of the branch; the cursors over a selected segment.
#include <cmath>
#include <memory>
#include <optional>

#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/elements/lines/SegmentAdjuster.h"
#include "controllers/LineTrackers.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

// The model lays the chart out again after the change.
constexpr LONG kConnectorHint = 6;
// Hot-spot cursors: sideways and up and down.
constexpr int kCursorAcross = 4, kCursorAlong = 2;

bool IsHorizontal(const CZTConnectorSegment& segment) { return segment.GetStartPoint().y == segment.GetEndPoint().y; }

// The end nearer the point along the segment; a tie takes the end.
bool NearerIsStart(const CZTConnectorSegment& segment, const CDPoint& at) {
  const CDPoint start = segment.GetStartPoint(), end = segment.GetEndPoint();
  return IsHorizontal(segment) ? std::abs(start.x - at.x) < std::abs(end.x - at.x)
                               : std::abs(start.y - at.y) < std::abs(end.y - at.y);
}

std::optional<CSegmentAdjuster> EndAdjuster(const CZTConnectorSegment& segment, bool start) {
  return CSegmentAdjuster::Find(segment, start ? CSegmentAdjuster::kStartEnd : CSegmentAdjuster::kFarEnd);
}

std::unique_ptr<CSegmentTracker> TrackerOf(CZTController* controller, const CZTConnectorSegment& segment) {
  const CDRect rect(segment.GetStartPoint().x, segment.GetStartPoint().y, segment.GetEndPoint().x, segment.GetEndPoint().y);
  if (IsHorizontal(segment)) return std::make_unique<CHorSegmentTracker>(controller, rect);
  return std::make_unique<CVertSegmentTracker>(controller, rect);
}

}  // namespace

int CSelectController::TrackConnectorSegment(CZTElement* element, const CHitTestInfo& hit, int x, int y) {
  auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  if (!model || !view || !segment || !hit.GetElHitTestInfo() || !CanTrackElements()) return 1;
  CPoint point(x, y);
  CDPoint at(x, y);
  view->DPtoABS(at);
  const int code = hit.GetElHitTestInfo()->GetHitTestType();
  std::optional<CSegmentAdjuster> adjuster;
  double delta = 0;
  const bool onEnd = code >= 1 && code <= 8;
  const bool start = NearerIsStart(*segment, at);
  if (onEnd && (adjuster = EndAdjuster(*segment, start))) {
    const std::unique_ptr<CSegmentTracker> tracker = TrackerOf(this, *segment);
    if (!tracker->HitHandleNear(point) || !tracker->TrackInView(point, true)) return 2;
    CDRect tracked;
    tracker->GetFinalAbsRect(tracked);
    const CDPoint end = start ? segment->GetStartPoint() : segment->GetEndPoint();
    const CDPoint other = start ? segment->GetEndPoint() : segment->GetStartPoint();
    // The end that lay on the far side of the other moved the rectangle's far edge.
    delta = IsHorizontal(*segment) ? (end.x >= other.x ? tracked.right : tracked.left) - end.x
                                   : (end.y >= other.y ? tracked.bottom : tracked.top) - end.y;
  } else if ((adjuster = CSegmentAdjuster::Find(*segment, CSegmentAdjuster::kBody))) {
    const std::unique_ptr<CSegmentTracker> tracker = TrackerOf(this, *segment);
    tracker->SetWholeSegment(true);
    const bool moved = tracker->TrackRubberBandInView(point, true) != 0;
    if (!moved) return 2;
    CRect band;
    tracker->GetConstrainedRect(band);
    // The band runs from the press to where the segment was dropped, across the segment.
    delta = IsHorizontal(*segment) ? view->DPtoABS(0, band.bottom - point.y).cy : view->DPtoABS(band.right - point.x, 0).cx;
  }
  if (!adjuster) return 1;
  if (delta == 0) return 2;
  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_CONNECTOR));
  const CBranchLayout branch = adjuster->Adjusted(delta);
  if (model->ChangeObjectProperties(adjuster->GetPosition(), MakeProperty(XP_BRANCH_LAYOUT, branch).get(), kConnectorHint, 0))
    return 0;
  step.Rollback();
  return 2;
}

bool CSelectController::SegmentCursor(CZTElement* element, const CHitTestInfo& hit, CPoint point) {
  auto* segment = dynamic_cast<CZTConnectorSegment*>(element);
  CZentaraView* view = GetView();
  if (!segment || !view || !hit.GetElHitTestInfo() || !CanTrackElements()) return false;
  const int code = hit.GetElHitTestInfo()->GetHitTestType();
  const bool horizontal = IsHorizontal(*segment);
  CDPoint at(point.x, point.y);
  view->DPtoABS(at);
  if (code >= 1 && code <= 8 && EndAdjuster(*segment, NearerIsStart(*segment, at)))
    return SetCursorForHitPart(horizontal ? kCursorAcross : kCursorAlong);
  if (!CSegmentAdjuster::Find(*segment, CSegmentAdjuster::kBody)) return false;
  return SetCursorForHitPart(horizontal ? kCursorAlong : kCursorAcross);
}
