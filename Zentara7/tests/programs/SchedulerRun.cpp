// Tools > Scheduler with the real keys (Ctrl+U) in the program on a virtual X display: the window
// "Scheduler Properties" shows, a second Scheduler command meanwhile is refused with message 1590,
// and Close ends it. Each check that fails prints "FAIL <what>"; the exit status is the number of
// failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <string>

#include "ChartWindowRun.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace runchecks;

constexpr UINT kSchedulerCommand = 32923;
constexpr int kWaitMilliseconds = 60000;

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView&) {
    bool shown = false, refused = false;
    std::string told;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (shown || !modal || modal->windowTitle() != "Scheduler Properties") {
        if (waited.hasExpired(kWaitMilliseconds)) poll.stop();
        return;
      }
      shown = true;
      CMessageBoxScript answer([&](const MessageBoxRequest& request) {
        told = ToUtf8(request.text.str());
        return IDOK;
      });
      frame.SendMessage(WM_COMMAND, kSchedulerCommand, 0);
      refused = told == "Cannot open two instances of scheduler dialog at once";
      CWnd::FromHandle(modal)->SendMessage(WM_COMMAND, IDOK, 0);
    });
    poll.start(50);
    // The keys go to the main window, the active one, as the user's would.
    frame.GetSafeHwnd()->activateWindow();
    QElapsedTimer settle;
    settle.start();
    while (!frame.GetSafeHwnd()->isActiveWindow() && !settle.hasExpired(2000)) QApplication::processEvents();
    Check(CGesture().Keys({"ctrl+u"}).Play(), "xdotool presses Ctrl+U");
    while (!shown && !waited.hasExpired(kWaitMilliseconds)) QApplication::processEvents();
    Check(shown, "Ctrl+U shows \"Scheduler Properties\"");
    Check(refused, "a second Scheduler meanwhile says it cannot open two (" + told + ")");
    Check(QApplication::activeModalWidget() == nullptr, "Close ends the Scheduler");
  });
}
