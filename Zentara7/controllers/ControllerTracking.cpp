// The controller's side of the trackers: grid snapping, and the drag feedback drawn over the
// chart.
#include <cmath>

#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/LineTrackers.h"
#include "controllers/ZTController.h"
#include "controllers/ZTTracker.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"

namespace {

LONG Rounded(double value) { return LONG(value + 0.5); }

}  // namespace

void CZTController::Draw(CDC* dc) {
  if (m_tracker && dc) m_tracker->DrawFeedback(dc);
}

void CZTController::ShowTrackerInfo(const CRect& rect, CZTTracker* tracker) {
  if (ShowsTrackerInfo() && GetView()) GetView()->ShowTrackerRect(&rect, dynamic_cast<CLineTracker*>(tracker) != nullptr);
}

// A tool that supports the grid snaps to it while the chart shows it (Show Grid).
bool CZTController::IsSnapToGrid() const {
  if (!SupportsGrid()) return false;
  XProject* project = GetXProject();
  CProjectStyle style(CProjectStyle::M_SHOW_GRID);
  return project && project->GetProjectStyle(style) && style.showGrid != 0;
}

void CZTController::SnapRectToGrid(CZTChart* chart, CDRect& rect, double step, bool keepSize) {
  if (step <= 0) return;
  const CDPoint origin = chart ? chart->GetBackgroundOrigin() : CDPoint(0, 0);
  const double width = rect.Width(), height = rect.Height();
  auto snap = [step](double value) {
    value += step / 2;
    return value - std::fmod(value, step);
  };
  rect.OffsetRect(-origin.x, -origin.y);
  rect.left = snap(rect.left);
  rect.top = snap(rect.top);
  rect.right = keepSize ? rect.left + width : snap(rect.right);
  rect.bottom = keepSize ? rect.top + height : snap(rect.bottom);
  rect.OffsetRect(origin.x, origin.y);
}

void CZTController::SnapDeviceRectToGrid(RECT& rect) const {
  CZentaraView* view = GetView();
  if (!view || !IsSnapToGrid()) return;
  CDRect at(rect.left, rect.top, rect.right, rect.bottom);
  view->DPtoABS(at);
  SnapRectToGrid(GetZTChart(), at, view->GetGridNode(), true);
  view->ABStoDP(at);
  rect = CRect(Rounded(at.left), Rounded(at.top), Rounded(at.right), Rounded(at.bottom));
}
