// Persons dragged with the real pointer in Select Persons Mode, in a process of its own on an X
// display: xdotool moves the pointer, so the desktop's own drag carries the person. A person
// dropped onto another box is there and its box is empty after one step; with Ctrl held it is
// copied and its box keeps it; released outside the window nothing changes. Each check that fails
// prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>

#include <string>

#include "ChartWindowRun.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using namespace runchecks;

constexpr UINT kPersonsTool = 32817;

int StepCount(XProject* project) {
  XPtr<XIterator> steps;
  return project->EnumUndoSteps(&steps) && steps ? steps->GetSize() : 0;
}

XPtr<XChPerson> HeldPerson(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position || !position->GetOffice(&office) || !office || !office->GetPerson(&person)) person.Release();
  return person;
}

class CPersonDragRun {
public:
  CPersonDragRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_document(DocumentOf(view)) {}

  void Run() {
    Check(m_document && m_document->GetXProject(), "the project opens");
    if (!m_document || !m_document->GetXProject()) return;
    // The main window leaves room beside it on the screen, where a drag can end outside it.
    QWidget* window = m_view.GetSafeHwnd()->window();
    window->showNormal();
    window->setGeometry(0, 0, 1000, 800);
    QApplication::setActiveWindow(window);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    ChooseTheTool();
    if (!FindTwoPersons()) return;
    Drag(false, true);
    Drag(true, true);
    Drag(false, false);
  }

private:
  // Undo gives the window the select tool again.
  void ChooseTheTool() {
    m_view.SendMessage(WM_COMMAND, kPersonsTool, 0);
    Pump();
    Check(m_view.GetToolKind() == 1, "Select Persons Mode is the tool");
  }
  // Two boxes in sight whose persons differ.
  bool FindTwoPersons() {
    for (CZTBox* box : Boxes(m_view)) {
      XChPosition* position = box->GetXPosition();
      if (!position || !box->IsSelectable() || !InSight(m_view, box) || !HeldPerson(position)) continue;
      if (!m_from) m_from = XPtr<XChPosition>(position);
      else if (!m_to && HeldPerson(position).get() != HeldPerson(m_from.get()).get()) m_to = XPtr<XChPosition>(position);
    }
    Check(m_from && m_to, "two boxes with persons in sight");
    return m_from && m_to;
  }
  CZTBox* BoxOf(XChPosition* position) const {
    return dynamic_cast<CZTBox*>(m_view.GetZTChart()->FindBox(position, 0));
  }

  // The source box's person dragged onto the target box, or out of the window, and undone again.
  void Drag(bool ctrl, bool ontoTheBox) {
    const std::string what = ontoTheBox ? (ctrl ? "copied with Ctrl" : "moved") : "released outside the window";
    ChooseTheTool();
    const XPtr<XChPerson> moved = HeldPerson(m_from.get()), replaced = HeldPerson(m_to.get());
    const int steps = StepCount(m_document->GetXProject());
    const QPoint start = ScreenCentre(m_view, BoxOf(m_from.get()));
    const QPoint end = ontoTheBox ? ScreenCentre(m_view, BoxOf(m_to.get())) : QPoint(1150, 950);
    CGesture drag;
    if (ctrl) drag.Hold("ctrl");
    drag.MoveTo(start).Press();
    for (int step = 1; step <= 10; ++step) drag.MoveTo(start + (end - start) * step / 10);
    drag.Release();
    if (ctrl) drag.Let("ctrl");
    Check(drag.Play(), "xdotool drags the person (" + what + ")");
    Pump();
    const bool dropped = ontoTheBox;
    Check(StepCount(m_document->GetXProject()) == steps + (dropped ? 1 : 0), "one step at most (" + what + ")");
    Check(HeldPerson(m_to.get()).get() == (dropped ? moved.get() : replaced.get()), "the target's person (" + what + ")");
    const bool sourceKeeps = ctrl || !dropped;
    Check(HeldPerson(m_from.get()).get() == (sourceKeeps ? moved.get() : nullptr), "the source's person (" + what + ")");
    if (!dropped) return;
    Key(m_view.GetSafeHwnd(), Qt::Key_Z, Qt::ControlModifier);
    Pump();
    Check(HeldPerson(m_from.get()).get() == moved.get() && HeldPerson(m_to.get()).get() == replaced.get(),
          "Undo brings both persons back (" + what + ")");
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_document;
  XPtr<XChPosition> m_from, m_to;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CPersonDragRun(frame, view).Run(); });
}
