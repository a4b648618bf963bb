#include "controllers/NewLineControllers.h"

#include <cstdlib>

#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "controllers/LineTrackers.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kShortestLine = 8;
constexpr int kAcrossRight = 3, kDown = 5;

UINT StepNameOf(int direction) {
  switch (direction) {
    case kDown: return IDS_STEP_INSERT_VERT_LINE;
    case kAcrossRight: return IDS_STEP_INSERT_HOR_LINE;
    default: return IDS_STEP_INSERT_LINE;
  }
}

}  // namespace

bool CNewLineController::OnSetCursor(CWnd*, UINT) { return SetChartCursor(IDC_CROSS); }

void CNewLineController::TrackLine(CZTTracker& tracker, CPoint point) {
  if (!TakesPress(point) || !tracker.TrackRubberBandInView(point, true)) return;
  CRect line;
  tracker.GetConstrainedRect(line);
  CreateObject(line);
}

bool CNewLineController::CreateObject(const CRect& rect) {
  XChSubChart* subChart = GetCreationSubChart();
  if (!subChart || (std::abs(rect.Width()) < kShortestLine && std::abs(rect.Height()) < kShortestLine)) return false;
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZTViewUpdator update(view);
  // The chart makes its free objects again for the new one.
  view->ClearSelection(false, false);
  CDRect line(rect.left, rect.top, rect.right, rect.bottom);
  view->DPtoABS(line);
  if (IsSnapToGrid()) SnapRectToGrid(chart, line, view->GetGridNode(), false);
  chart->CorrectRect(line);
  const int direction = GetLineDirection(line);
  if (XProperty* property = Find(XP_LINE)) {
    dynamic_cast<CLineStyle&>(*property).direction = direction;
    property->SetMembers(property->GetMembers() | CLineStyle::M_DIRECTION);
  }
  line = CDRect(std::min(line.left, line.right), std::min(line.top, line.bottom), std::max(line.left, line.right),
                std::max(line.top, line.bottom));
  if (direction == kDown) line.right = line.left;
  if (direction == kAcrossRight) line.bottom = line.top;
  if (!PlaceDrawing(line)) return false;
  CZTTransaction step(model, ViewString(StepNameOf(direction)));
  CXPropList properties;
  FillPropList(properties);
  vlx::XObj* drawing =
      model->InsertFloatingObject(&properties, subChart, 0, GetFreeObjectKind()) ? model->GetLastInsertedObject() : nullptr;
  if (!drawing || !model->RefreshDrawing(drawing, chart)) {
    step.Rollback();
    return false;
  }
  step.End();
  SelectNewDrawing(false);
  return true;
}

BEGIN_MESSAGE_MAP(CNewDiagonalLineController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

UINT CNewDiagonalLineController::GetTitleId() const { return IDS_NEW_DIAGONAL_LINE_PROPERTIES; }

int CNewDiagonalLineController::GetLineDirection(const CDRect& line) const {
  const bool right = line.right >= line.left, down = line.bottom >= line.top;
  if (right) return down ? 1 : 2;
  return down ? 8 : 7;
}

void CNewDiagonalLineController::OnLButtonDown(UINT, CPoint point) {
  CLineTracker tracker(this);
  TrackLine(tracker, point);
}

BEGIN_MESSAGE_MAP(CNewHorVertLineController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

UINT CNewHorVertLineController::GetTitleId() const { return IDS_NEW_HOR_VERT_LINE_PROPERTIES; }

int CNewHorVertLineController::GetLineDirection(const CDRect& line) const {
  const double dx = line.right - line.left, dy = line.bottom - line.top;
  if (std::abs(dy) <= std::abs(dx)) return dx > 0 ? kAcrossRight : 4;
  return dy > 0 ? kDown : 6;
}

void CNewHorVertLineController::OnLButtonDown(UINT, CPoint point) {
  CHorVertLineTracker tracker(this);
  TrackLine(tracker, point);
}
