// The Quick Chart palette in the program on a virtual X display: shown from the frame, its
// buttons greyed until a box is selected; a click with the display's own pointer (xdotool) on
// "Add Subordinate" inserts one box under the selected one in one undo step. Each check that
// fails prints "FAIL <what>"; the exit status is the number of failures. With ZT_VIEW_PICTURES
// the main window is saved as pictures.
#include <QApplication>
#include <QWidget>

#include "ChartWindowRun.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChSections.h"
#include "quickchart/QuickChart.h"

namespace {

using namespace runchecks;
using namespace UIQCPanel;

CQChButton* ButtonOf(CQuickChart* panel, int section, int index) {
  auto* layout = dynamic_cast<CQChLayout*>(panel->GetHost()->GetManager()->GetItem(section));
  return layout ? dynamic_cast<CQChButton*>(layout->GetButton(index)) : nullptr;
}

// The middle of a panel button on the screen.
QPoint ScreenMiddle(CQuickChart* panel, IQChBox* button) {
  RECT r;
  button->GetRect(&r);
  return panel->GetHost()->GetSafeHwnd()->mapToGlobal(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

void RunQuickChart(CMDIFrameWnd& frame, CZentaraView& view) {
  CPictures pictures;
  auto* palettes = dynamic_cast<IADFrame*>(&frame) ? dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager() : nullptr;
  Check(palettes != nullptr, "the frame has palettes");
  if (!palettes) return;
  palettes->ShowPalette(CQuickChart::kPaletteId);
  Pump();
  auto* panel = dynamic_cast<CQuickChart*>(palettes->GetPalette(CQuickChart::kPaletteId));
  Check(panel && panel->GetSafeHwnd()->isVisible(), "the Quick Chart palette shows");
  if (!panel) return;
  CQChButton* subordinate = ButtonOf(panel, 0, 3);
  Check(subordinate != nullptr, "the Add section has its Add Subordinate button");
  if (!subordinate) return;
  view.ClearSelection(true, true);
  Pump();
  Check(!subordinate->IsEnabled(), "without a selected box Add Subordinate is greyed");
  pictures.Take(frame, "quickchart-shown.png");

  CZTBox* box = nullptr;
  for (CZTBox* candidate : Boxes(view))
    if (candidate->GetXPosition() && candidate->IsSelectable() && InSight(view, candidate)) {
      box = candidate;
      break;
    }
  Check(box != nullptr, "a box of the sample shows");
  if (!box) return;
  const XPtr<XChPosition> position(box->GetXPosition());
  const size_t children = Children(position.get()).size();
  Check(CGesture().MoveTo(ScreenCentre(view, box)).Click().Play(), "the box is clicked");
  Check(view.GetSelection() && view.GetSelection()->GetHotBox() == box, "the box is selected");
  Check(subordinate->IsEnabled(), "with a box selected Add Subordinate is enabled");
  pictures.Take(frame, "quickchart-selected.png");

  const std::string undoBefore = UndoText(frame);
  Check(CGesture().MoveTo(ScreenMiddle(panel, subordinate)).Click().Play(), "Add Subordinate is clicked");
  Check(Children(position.get()).size() == children + 1, "one box is added under the selected one");
  Check(UndoText(frame) == UndoOf("Insert subordinate(s)"), "the step is named after the insertion");
  pictures.Take(frame, "quickchart-added.png");
  // The Undo of the Edit menu goes to the chart window that has the focus.
  view.GetSafeHwnd()->setFocus();
  Pump();
  frame.SendMessage(WM_COMMAND, 33092);
  Pump();
  Check(Children(position.get()).size() == children, "one Undo takes the box back");
  Check(UndoText(frame) == undoBefore, "one Undo takes the step back");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { RunQuickChart(frame, view); },
                          true);
}
