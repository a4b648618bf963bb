// Data > Refresh Data in the program on a virtual X display, as a new user tries it: the chart
// that the command line imported from staff.csv is open at 50% in one window and fitted in a
// second, and the file has changed since (a renamed person, a new record, a removed one and one
// under another manager). F5 shows "Executing Refresh", the chart shows the four changes, the
// first window keeps its 50% and the second is fitted to the refreshed chart, the log question is
// answered Yes with Return (the desktop's "open" gets the log), and the refresh is one step to
// undo. A second F5 finds no change. Each check that fails prints "FAIL <what>"; the exit status
// is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ChartWindowRun.h"

namespace {

using namespace runchecks;

constexpr UINT kNewWindowCommand = 57648;

// The names the boxes of the chart show, in walk order.
std::vector<std::u16string> Names(XProject* project) {
  std::vector<std::u16string> names;
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        XPtr<XIterator> fields;
        box->EnumFields(&fields);
        for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
          const std::u16string text = FieldText(dynamic_cast<XChField*>(item.get()));
          if (!text.empty() && (text[0] < u'0' || text[0] > u'9')) {
            static_cast<std::vector<std::u16string>*>(context)->push_back(text);
            return;
          }
        }
      },
      &names);
  std::sort(names.begin(), names.end());
  return names;
}

// Watches for the progress dialog and answers the log question with the Return key.
class CRefreshWatch {
public:
  CRefreshWatch() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Look(); });
    m_poll.start(5);
  }
  bool progressShown = false;
  std::vector<std::string> questions;

private:
  void Look() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == "Executing Refresh") progressShown = true;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box that went is done with: the next one may come at the same address.
    if (!box || !box->isVisible()) {
      if (!m_busy) m_answered = nullptr;
      return;
    }
    if (m_busy) return;
    // A Return that came before the box had the keyboard is played again.
    if (box != m_answered) questions.push_back(box->text().toStdString());
    else if (!m_sinceAnswer.hasExpired(2000)) return;
    m_answered = box;
    m_busy = true;
    QTimer::singleShot(200, [this] {
      CGesture().Keys({"Return"}).Play();
      m_sinceAnswer.start();
      m_busy = false;
    });
  }
  QTimer m_poll;
  QMessageBox* m_answered = nullptr;
  QElapsedTimer m_sinceAnswer;
  bool m_busy = false;
};

bool PressF5(CZentaraView& view) {
  const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
  const bool played = CGesture().MoveTo(corner).Click().Keys({"F5"}).Play();
  Pump();
  return played;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CZentaraDoc* document = DocumentOf(view);
    XProject* const project = document->GetXProject();
    const std::vector<std::u16string> before = Names(project);
    CPoint centre = view.GetLogicalCenterPoint();
    view.DoZoomToScale(0.5f, &centre);
    // A second window on the chart, fitted to it.
    frame.SendMessage(WM_COMMAND, kNewWindowCommand, 0);
    Pump();
    auto* second = frame.MDIGetActive() ? dynamic_cast<CZentaraView*>(frame.MDIGetActive()->GetActiveView()) : nullptr;
    Check(second && second != &view, "Window > New Window shows the chart a second time");
    if (!second) return;
    second->DoZoomToFit();
    Pump();
    const double fittedBefore = second->GetZoomLevel();

    CRefreshWatch watch;
    Check(PressF5(view), "xdotool presses F5 in the chart window");
    Check(watch.progressShown, "the refresh runs under \"Executing Refresh\"");
    Check(document->GetXProject() == project, "the document keeps its project");
    Check(Names(project) == std::vector<std::u16string>{u"Ann", u"Dan", u"Eve", u"Robert"},
          "the chart shows the renamed, the new and the moved person and not the removed one");
    Check(std::abs(view.GetZoomLevel() - 0.5f) < 0.01f, "the view keeps its zoom of 50%");
    Check(second->GetZoomMode() == CZoomView::kZoomFit, "the second window stays fitted");
    const double fittedAfter = second->GetZoomLevel();
    second->SetZoomMode(CZoomView::kZoomNormal);
    second->DoZoomToFit();
    Check(std::abs(second->GetZoomLevel() - fittedAfter) < 1e-6,
          "the second window is fitted to the refreshed chart (" + std::to_string(fittedBefore) + " before, " +
              std::to_string(fittedAfter) + " after)");
    Check(watch.questions == std::vector<std::string>{"Your chart has been refreshed.  Do you wish to view a log of "
                                                      "your changes?"},
          "the log question is asked once");
    Check(document->IsModified(), "the refreshed chart is modified");
    Check(UndoText(frame) == UndoOf("Refresh Data"), "Undo names the refresh (" + UndoText(frame) + ")");

    Check(PressF5(view), "xdotool presses F5 again");
    Check(watch.questions.size() == 2, "the second refresh asks the log question too");
    Check(Names(project) == std::vector<std::u16string>{u"Ann", u"Dan", u"Eve", u"Robert"},
          "the second refresh changes nothing");

    // Both refreshes are undone, one step each.
    const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
    Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+z"}).Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z twice");
    Pump();
    Check(Names(project) == before, "two undo steps bring the chart back as it was");
  });
}
