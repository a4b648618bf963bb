// Filling the routing grid of the auxiliary lines with the edges of the visible boxes.
#include "ZTChart/elements/chart/CZTChart.h"
#include "layout/ChartGrid.h"

namespace {

// Beyond this many boxes the grid costs more than it helps: lines are routed without obstacles.
constexpr int kMaxGridBoxes = 5000;
constexpr int kBoxSidePrice = 200;
constexpr int kConnectorPrice = 100;

}  // namespace

void CZTChart::DoBuildChartGrid(bool force) {
  if (!force && m_pChartGrid->WasInit()) return;
  m_pChartGrid->ClearGrid();
  CZTBoxList boxes(false);
  GetBoxList(&boxes, 0);
  if (boxes.GetCount() >= kMaxGridBoxes) return;
  for (CZTBox* box : boxes)
    if (!RecordBoxVerges(box, m_pChartGrid.get())) {
      m_pChartGrid->ClearGrid();
      return;
    }
}

bool CZTChart::RecordBoxVerges(CZTGroupBox* node, CChartGrid* grid) {
  if (!node || !grid) return false;
  auto* box = dynamic_cast<CZTBox*>(node);
  if (!box) return true;
  const CDRect r = box->GetRect(false);
  if (r.right > r.left && r.bottom > r.top) {
    const CChartGrid::CDPoint tl{r.left, r.top}, tr{r.right, r.top}, bl{r.left, r.bottom}, br{r.right, r.bottom};
    grid->AddVergeData(tl, bl, kBoxSidePrice);
    grid->AddVergeData(tr, br, kBoxSidePrice);
    grid->AddVergeData(tl, tr, kBoxSidePrice);
    grid->AddVergeData(bl, br, kBoxSidePrice);
  }
  const CZTConnector& connector = box->GetConnector();
  for (int i = 0; i < connector.SegmentCount(); ++i) {
    const nsLayout::ISegment* segment = connector.SegmentAt(i);
    if (!segment) continue;
    CChartGrid::CDPoint start, end;
    segment->Start(start.x, start.y);
    segment->End(end.x, end.y);
    grid->AddVergeData(start, end, kConnectorPrice);
  }
  return true;
}
