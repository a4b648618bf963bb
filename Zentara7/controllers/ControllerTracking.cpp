// The controller's side of the trackers: the chart area in client pixels, clipping into it, grid
// snapping, and the drag feedback drawn over the chart.
#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/ZTController.h"
#include "controllers/ZTTracker.h"
#include "view/ZentaraView.h"

namespace {

LONG Rounded(double value) { return LONG(value + 0.5); }

int Clamped(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

void CZTController::Draw(CDC* dc) {
  if (m_tracker && dc) m_tracker->DrawFeedback(dc);
}

// The project style carries no snap setting, so no tool snaps to the grid.
bool CZTController::IsSnapToGrid() const { return false; }

bool CZTController::GetChartRect(CRect& rect, bool screen, bool withMargins) const {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return false;
  CDRect area;
  if (withMargins) {
    area = CDRect(chart->GetOrigin(), chart->GetSizeWithMargins());
  } else {
    area = CDRect(CDPoint(0, 0), chart->GetSize());
    area.OffsetRect(chart->GetViewMargin().cx, chart->GetViewMargin().cy);
  }
  view->ABStoDP(area);
  rect = CRect(Rounded(area.left), Rounded(area.top), Rounded(area.right), Rounded(area.bottom));
  if (screen) {
    POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners) view->ClientToScreen(&corner);
    rect = CRect(corners[0], corners[1]);
  }
  return true;
}

bool CZTController::ClipRectToChart(CRect& rect, bool withMargins) {
  CRect area;
  if (!GetChartRect(area, false, withMargins)) return false;
  rect.left = Clamped(rect.left, area.left, area.right - 1);
  rect.right = Clamped(rect.right, area.left, area.right - 1);
  rect.top = Clamped(rect.top, area.top, area.bottom - 1);
  rect.bottom = Clamped(rect.bottom, area.top, area.bottom - 1);
  return true;
}

bool CZTController::ClipLineToChart(int& x1, int& y1, int& x2, int& y2, bool withMargins) {
  CRect area;
  if (!GetChartRect(area, false, withMargins)) return false;
  const int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 || dy == 0) {
    for (int* x : {&x1, &x2}) *x = Clamped(*x, area.left, area.right - 1);
    for (int* y : {&y1, &y2}) *y = Clamped(*y, area.top, area.bottom - 1);
    return true;
  }
  // The line through the ends as given: y = slope * x + intercept.
  const float slope = float(dy) / float(dx);
  const int intercept = int(std::lround(y1 - double(slope) * x1));
  auto clipEnd = [&](int& x, int& y) {
    if (const int cx = Clamped(x, area.left, area.right - 1); cx != x) {
      x = cx;
      y = int(std::lround(double(slope) * x + intercept));
    }
    if (const int cy = Clamped(y, area.top, area.bottom - 1); cy != y) {
      y = cy;
      x = int(std::lround((y - intercept) / double(slope)));
    }
  };
  clipEnd(x1, y1);
  clipEnd(x2, y2);
  return true;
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
