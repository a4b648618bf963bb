// The Quick Chart palette in the program on a virtual X display: shown from the frame, its
// buttons greyed until a box is selected; a click with the display's own pointer (xdotool) on
// "Add Subordinate" inserts one box under the selected one in one undo step; the balloon
// explains what the pointer is on and folds away with its tab; the "boxes" link shows the
// Templates palette's Box list. Each check that fails prints "FAIL <what>"; the exit status is
// the number of failures. With ZT_VIEW_PICTURES the main window is saved as pictures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <functional>

#include "ChartWindowRun.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChSections.h"
#include "quickchart/QChTemplLayout.h"
#include "quickchart/QuickChart.h"
#include "templates/TemplLists.h"
#include "templates/TemplPalette.h"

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

bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition() && !waited.hasExpired(10000)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

QString Shown(CQChManTitle* title) {
  return title && title->Browser() ? title->Browser()->document()->toPlainText().trimmed() : QString();
}

// The balloon follows the pointer; its tab folds it away in seven steps and back.
void RunBalloon(CMDIFrameWnd& frame, CQuickChart* panel, const CPictures& pictures) {
  CQChManTitle* title = panel->GetTitle();
  Check(title && title->Browser(), "the panel has its balloon");
  if (!title) return;
  Check(CGesture().MoveTo(ScreenMiddle(panel, ButtonOf(panel, 0, 0))).Play(), "the pointer goes to Add Manager");
  Check(WaitFor([&] { return Shown(title) == "Insert a manager above the selected box."; }),
        "the balloon explains Add Manager");
  pictures.Take(frame, "quickchart-balloon.png");
  RECT add;
  panel->GetHost()->GetManager()->GetItem(0)->GetRect(&add);
  const QPoint bare = panel->GetHost()->GetSafeHwnd()->mapToGlobal(QPoint((add.left + add.right) / 2, add.bottom + 2));
  Check(CGesture().MoveTo(bare).Play(), "the pointer goes to the bare panel");
  Check(WaitFor([&] { return Shown(title).startsWith("The Quick Chart panel is a great tool"); }),
        "on the bare panel the balloon shows the welcome text");
  const QPoint section = panel->GetHost()->GetSafeHwnd()->mapToGlobal(QPoint(add.left + 3, add.bottom - 3));
  Check(CGesture().MoveTo(section).Play(), "the pointer goes to the Add section's edge");
  Check(WaitFor([&] { return Shown(title) == "Add boxes to your chart."; }), "on a section the balloon explains it");

  for (const bool fold : {true, false}) {
    const RECT tab = title->Tab(panel->IsVertical());
    const QPoint at = panel->GetSafeHwnd()->mapToGlobal(QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    Check(CGesture().MoveTo(at).Click().Play(), "the balloon's tab is clicked");
    Check(WaitFor([&] { return title->Step() == (fold ? 7 : 0) && !panel->GetHost()->GetTimers()->Has(CQChManTitle::kAnimationTimer); }),
          fold ? "the tab folds the balloon away" : "the tab unfolds the balloon again");
    pictures.Take(frame, fold ? "quickchart-folded.png" : "quickchart-unfolded.png");
  }
}

// The pointer on the Design page's "boxes" explains Box templates; a click shows their list.
void RunDesignLink(CMDIFrameWnd& frame, CQuickChart* panel, const CPictures& pictures) {
  // In a panel too small for the sections, the pointer on an arrow scrolls the Design section in.
  CQuickWnd* host = panel->GetHost();
  for (const DWORD arrow : {QCS_RIGHT, QCS_DOWN}) {
    if (!(host->GetScroll() & arrow)) continue;
    const RECT strip = panel->ArrowStrip(arrow);
    const QPoint at = panel->GetSafeHwnd()->mapToGlobal(QPoint((strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2));
    Check(CGesture().MoveTo(at).Play(), "the pointer goes to a scroll arrow");
    Check(WaitFor([&] { return !(host->GetScroll() & arrow); }), "the arrow scrolls to the end");
    pictures.Take(frame, "quickchart-scrolled.png");
  }
  auto* design = dynamic_cast<CQChTemplLayout*>(host->GetManager()->GetItem(3));
  QTextBrowser* page = design ? design->Browser() : nullptr;
  Check(page && page->isVisible(), "the Design section shows its page");
  if (!page) return;
  const QTextCursor word = page->document()->find("boxes");
  Check(!word.isNull(), "the Design page has its \"boxes\" link");
  if (word.isNull()) return;
  QTextCursor inside(page->document());
  inside.setPosition(word.selectionStart() + 2);
  const QPoint at = page->viewport()->mapToGlobal(page->cursorRect(inside).center());
  Check(CGesture().MoveTo(at).Play(), "the pointer goes to \"boxes\"");
  Check(WaitFor([&] { return Shown(panel->GetTitle()).startsWith("Box templates change only the format of boxes"); }),
        "the balloon explains Box templates");
  Check(CGesture().Click().Play(), "\"boxes\" is clicked");
  auto* palettes = dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager();
  auto* templates = dynamic_cast<CTemplPalette*>(palettes->GetPalette(105));
  Check(WaitFor([&] {
          return templates && templates->GetSafeHwnd()->isVisible() &&
                 templates->GetShortcutBar()->GetActiveList() == templates->GetShortcutBar()->GetList(1);
        }),
        "the link shows the Templates palette's Box list");
  pictures.Take(frame, "quickchart-boxes.png");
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

  RunBalloon(frame, panel, pictures);
  RunDesignLink(frame, panel, pictures);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { RunQuickChart(frame, view); },
                          true);
}
