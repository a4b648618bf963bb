// Tools > Scheduler with the real keys (Ctrl+U) in the program on a virtual X display, tried as a
// new user would: New... with the display's pointer, the stored PDF shortcut, quiet mode and a
// weekly schedule on Monday at 09:00; the row shows the task; a second Scheduler command meanwhile
// is refused with message 1590, and Close ends it. Each check that fails prints "FAIL <what>"; the
// exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <string>

#include "ChartWindowRun.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "scheduler/NewTaskDialog.h"
#include "scheduler/ScheduleDialog.h"
#include "scheduler/SchedulerDialog.h"

namespace {

using namespace runchecks;

constexpr UINT kSchedulerCommand = 32923;
constexpr int kWaitMilliseconds = 60000;

// The middle of the list's first row, on the screen.
QPoint FirstRow(CListCtrl& list) {
  RECT row{};
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  return list.GetSafeHwnd()->mapToGlobal(QPoint((row.left + row.right) / 4, (row.top + row.bottom) / 2));
}

// Each dialog that opens gets its turn once. The next ones open inside the Scheduler's step, where
// its timer does not fire again: a timer of their own runs them.
class CSchedulerWalk {
public:
  explicit CSchedulerWalk(CMDIFrameWnd& frame) : m_frame(frame) {
    QObject::connect(&m_inner, &QTimer::timeout, [this] { Step(); });
  }

  void Step() {
    CWnd* modal = CWnd::FromHandle(QApplication::activeModalWidget());
    if (auto* scheduler = dynamic_cast<CSchedulerDialog*>(modal); scheduler && !m_newDone) {
      m_newDone = true;
      m_inner.start(50);
      Check(ClickControl(*scheduler, CSchedulerDialog::IDC_NEW), "xdotool clicks New...");
      m_inner.stop();
      ShowRow(*scheduler);
    } else if (auto* pick = dynamic_cast<CNewTaskDialog*>(modal); pick && !m_pickDone) {
      m_pickDone = true;
      Check(pick->List().GetItemCount() == 1, "the stored PDF shortcut is offered");
      Check(CGesture().MoveTo(FirstRow(pick->List())).Click().Play(), "xdotool clicks the shortcut");
      Check(ClickMark(*pick, CNewTaskDialog::IDC_QUIET), "xdotool ticks quiet mode");
      Check(ClickControl(*pick, IDOK), "xdotool clicks OK");
    } else if (auto* schedule = dynamic_cast<CScheduleDialog*>(modal); schedule && !m_scheduleDone) {
      m_scheduleDone = true;
      static_cast<CComboBox*>(schedule->GetDlgItem(CScheduleDialog::IDC_KIND))->SetCurSel(CTaskTrigger::Weekly);
      for (int day = 0; day < 7; ++day)
        static_cast<CButton*>(schedule->GetDlgItem(CScheduleDialog::IDC_FIRST_DAY + day))->SetCheck(day == 0);
      schedule->GetDlgItem(CScheduleDialog::IDC_TIME)->SetWindowText(u"09:00");
      Check(ClickControl(*schedule, IDOK), "xdotool clicks OK in the schedule");
    }
  }
  bool Done() const { return m_closed; }

private:
  // After New...: the row, a second Scheduler refused, and Close.
  void ShowRow(CSchedulerDialog& scheduler) {
    CTasksList& list = scheduler.TaskList();
    Check(list.GetItemCount() == 1, "New... adds a row");
    if (list.GetItemCount() == 1) {
      Check(list.GetItemText(0, CSchedulerDialog::ColName) == u"sample", "the row is named after the chart");
      Check(list.GetItemText(0, CSchedulerDialog::ColSchedule) == u"Every Monday at 09:00", "the schedule shows");
      Check(list.GetItemText(0, CSchedulerDialog::ColStatus) != u"", "the status shows");
      std::printf("TASK %d\n", scheduler.Tasks()[0].number);
    }
    std::string told;
    {
      CMessageBoxScript answer([&](const MessageBoxRequest& request) {
        told = ToUtf8(request.text.str());
        return IDOK;
      });
      m_frame.SendMessage(WM_COMMAND, kSchedulerCommand, 0);
    }
    Check(told == "Cannot open two instances of scheduler dialog at once", "a second Scheduler is refused (" + told + ")");
    Check(ClickControl(scheduler, IDOK), "xdotool clicks Close");
    m_closed = true;
  }

  CMDIFrameWnd& m_frame;
  QTimer m_inner;
  bool m_newDone = false, m_pickDone = false, m_scheduleDone = false, m_closed = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView&) {
    CSchedulerWalk walk(frame);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { walk.Step(); });
    poll.start(50);
    // The keys go to the main window, the active one, as the user's would.
    frame.GetSafeHwnd()->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!frame.GetSafeHwnd()->isActiveWindow() && !waited.hasExpired(2000)) QApplication::processEvents();
    Check(CGesture().Keys({"ctrl+u"}).Play(), "xdotool presses Ctrl+U");
    while (!walk.Done() && !waited.hasExpired(kWaitMilliseconds)) QApplication::processEvents();
    Check(walk.Done(), "Ctrl+U shows \"Scheduler Properties\" and the walk ends");
    Check(QApplication::activeModalWidget() == nullptr, "Close ends the Scheduler");
  });
}
