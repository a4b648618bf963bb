// The select tool's page margins: in master-page mode a margin line of the page dragged sets that
// margin of the page set-up, at least the printer's border and at most a third of the paper.
#include <algorithm>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/LineTrackers.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"

namespace {

// The margin line a hot spot stands for: top, right, bottom, left, as the tracker numbers them.
int MarginOfHotSpot(int code) {
  switch (code) {
    case 2: return 1;
    case 4: return 3;
    case 6: return 2;
    case 8: return 0;
    default: return -1;
  }
}

}  // namespace

bool CSelectController::GetPageMarginsInPixels(CRect& margins) const {
  margins.SetRectEmpty();
  CZTChart* chart = GetZTChart();
  CZentaraView* view = GetView();
  if (!chart || !view) return false;
  CDRect page = chart->GetBackgroundRect(), area = chart->GetChartRect();
  view->ABStoDP(page);
  view->ABStoDP(area);
  const auto pixels = [](double distance) { return std::max(LONG{0}, LONG(distance + 0.5)); };
  margins = CRect(pixels(area.left - page.left), pixels(area.top - page.top), pixels(page.right - area.right),
                  pixels(page.bottom - area.bottom));
  return true;
}

bool CSelectController::TrackPageMargin(int hitCode, CPoint point) {
  const int margin = MarginOfHotSpot(hitCode);
  if (!CanTrackElements() || margin < 0) return false;
  CRect margins;
  CPgMarginsTracker tracker(this, margin);
  const CRect page = tracker.GetPageRect();
  if (!GetPageMarginsInPixels(margins) || page.IsRectEmpty() || !tracker.TrackRubberBandInView(point, true)) return true;
  CRect line;
  tracker.GetConstrainedRect(line);
  switch (margin) {
    case 0: margins.left = std::max(LONG{0}, line.left - page.left); break;
    case 1: margins.top = std::max(LONG{0}, line.top - page.top); break;
    case 2: margins.bottom = std::max(LONG{0}, page.bottom - line.bottom); break;
    default: margins.right = std::max(LONG{0}, page.right - line.right); break;
  }
  SetPageMarginsFromDevice(margins);
  return true;
}

void CSelectController::SetPageMarginsFromDevice(const CRect& margins) {
  CZentaraView* view = GetView();
  XChart* chart = view ? view->GetXChart() : nullptr;
  // The chart's page set-up is its master page's.
  XPtr<XChSubChart> master;
  if (!chart || !chart->GetMasterPage(&master) || !master) return;
  // Distances, not places: the scroll position does not come into them.
  const CDSize topLeft = view->DPtoABS(margins.left, margins.top);
  const CDSize bottomRight = view->DPtoABS(margins.right, margins.bottom);
  CSubChartStyle style(CSubChartStyle::M_PRINT_MARGINS);
  style.printMargins = CDoubleRect{topLeft.cx, topLeft.cy, bottomRight.cx, bottomRight.cy};
  view->ChangePageSettings(master.get(), MakeProperty(XP_SUBCHART, style).get(), false);
}
