// Progress dialogs on the offscreen platform, driven by real workers and by keys and clicks
// on the modal window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "platform/ui/Controls.h"
#include "ZtUpload/ProgressDlg.h"

using namespace DProgress;

namespace {

constexpr int kTextId = 5417;

class ProgressDialogTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "VLZtsmTests";
    static char* argv[] = {name, nullptr};
    s_app = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete s_app;
    s_app = nullptr;
  }
  static QApplication* s_app;
};
QApplication* ProgressDialogTest::s_app = nullptr;

using Work = std::function<int(IProgressDlg*)>;
using Runner = int (*)(ProgressWork, void*, THREAD_START_ROUTINE);

int RunWork(IProgressDlg* dialog, void* data) { return (*static_cast<Work*>(data))(dialog); }

int Show(Runner runner, Work work) { return runner(&RunWork, &work, nullptr); }

// Waits on the worker's side until the user's abort arrives (or gives up after two seconds).
bool WaitForAbort(IProgressDlg* dialog) {
  for (int i = 0; i < 2000; ++i) {
    if (dialog->IsAbort()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Runs on the dialog's thread once the modal loop runs.
void Later(int ms, std::function<void()> action) {
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(action));
}

void PressKey(Qt::Key key) {
  QWidget* modal = QApplication::activeModalWidget();
  ASSERT_NE(modal, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(modal, &press);
}

void ClickCancel() {
  QWidget* modal = QApplication::activeModalWidget();
  ASSERT_NE(modal, nullptr);
  modal->findChild<QPushButton*>()->click();
}

// A control's state, read on the dialog's thread.
int BarPos(IProgressDlg* dialog, int barId) {
  auto* dlg = dynamic_cast<CProgressDLG*>(dialog);
  return CWnd::SendToWindow([&] { return static_cast<CProgressCtrl*>(dlg->GetDlgItem(barId))->GetPos(); });
}
CString LineText(IProgressDlg* dialog) {
  auto* dlg = dynamic_cast<CProgressDLG*>(dialog);
  return CWnd::SendToWindow([&] { return dlg->GetDlgItem(kTextId)->GetWindowText(); });
}

}  // namespace

TEST_F(ProgressDialogTest, CancelAnswersOnlyAfterTheWorkerHasStopped) {
  std::atomic<bool> destroyed = false, ended = false;
  bool openAfterCancel = false;
  Later(20, [&] {
    ClickCancel();
    openAfterCancel = QApplication::activeModalWidget() != nullptr;
  });
  const int result = Show(&CFtpProgressDlg::DoProgressBar, [&](IProgressDlg* dialog) {
    EXPECT_TRUE(WaitForAbort(dialog));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    destroyed = true;
    dialog->Destroy();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ended = true;
    return 0;
  });
  EXPECT_EQ(result, eAborted);
  EXPECT_TRUE(openAfterCancel);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(ended);
}

TEST_F(ProgressDialogTest, StepPastTheEndLeavesTheBarAndFinishFillsIt) {
  int before = -1, after = -1, finished = -1;
  bool stepped = false;
  const int result = Show(&CProgressDLG::DoProgressBar, [&](IProgressDlg* dialog) {
    dialog->SetLimit(100);
    dialog->StepIt(98);
    stepped = dialog->StepIt(5);
    after = BarPos(dialog, 5416);
    dialog->ResetProgress(100);
    before = BarPos(dialog, 5416);
    dialog->Finish();
    finished = BarPos(dialog, 5416);
    dialog->Destroy();
    return 0;
  });
  EXPECT_EQ(result, eFinished);
  EXPECT_TRUE(stepped);
  EXPECT_EQ(after, 98);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(finished, 100);
}

TEST_F(ProgressDialogTest, AbortIsSeenOnceAndStopsTheSteps) {
  std::vector<bool> seen;
  int finish = 0, abortAgain = 0;
  const int result = Show(&CProgressDLG::DoProgressBar, [&](IProgressDlg* dialog) {
    EXPECT_EQ(dialog->Abort(), 0);
    seen = {dialog->IsAbort(), dialog->IsAbort(), dialog->StepIt(), dialog->StepIt(1)};
    finish = dialog->Finish();
    abortAgain = dialog->Abort();
    dialog->Destroy();
    return 0;
  });
  EXPECT_EQ(result, eAborted);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(finish, -1);
  EXPECT_EQ(abortAgain, -1);
}

struct Variant {
  const char* name;
  Runner runner;
  bool describes;
};
const Variant kVariants[] = {
    {"plain", &CProgressDLG::DoProgressBar, false},
    {"ftp", &CFtpProgressDlg::DoProgressBar, true},
    {"mail", &CMailProgressDlg::DoProgressBar, true},
};

TEST_F(ProgressDialogTest, EnterDoesNothingAndEscapeCancels) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    bool openAfterEnter = false;
    Later(10, [&] {
      PressKey(Qt::Key_Return);
      PressKey(Qt::Key_Enter);
      openAfterEnter = QApplication::activeModalWidget() != nullptr;
      PressKey(Qt::Key_Escape);
    });
    const int result = Show(variant.runner, [&](IProgressDlg* dialog) {
      WaitForAbort(dialog);
      dialog->Destroy();
      return 0;
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, eAborted);
  }
}

TEST_F(ProgressDialogTest, TaskNameSetsTheLineAndOnlyTheTextVariantsDescribe) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    CString afterTask, afterDescription;
    bool described = !variant.describes;
    Show(variant.runner, [&](IProgressDlg* dialog) {
      dialog->SetTaskName(u"task");
      afterTask = LineText(dialog);
      described = dialog->SetDescriptionText(u"description");
      afterDescription = LineText(dialog);
      dialog->Destroy();
      return 0;
    });
    EXPECT_EQ(afterTask, u"task");
    EXPECT_EQ(described, variant.describes);
    EXPECT_EQ(afterDescription, variant.describes ? u"description" : u"task");
  }
}

TEST_F(ProgressDialogTest, CallsAfterTheWindowIsGoneAreIgnored) {
  int finish = 0, abort = 0;
  bool stepped = true;
  const int result = Show(&CProgressDLG::DoProgressBar, [&](IProgressDlg* dialog) {
    dialog->Destroy();
    // Once the modal loop has ended the window is gone; the dialog still waits for this worker.
    while (CWnd::SendToWindow([&] { return dynamic_cast<CProgressDLG*>(dialog)->GetSafeHwnd() != nullptr; }))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stepped = dialog->StepIt();
    finish = dialog->Finish();
    abort = dialog->Abort();
    return 0;
  });
  EXPECT_EQ(result, eNone);
  EXPECT_FALSE(stepped);
  EXPECT_EQ(finish, -1);
  EXPECT_EQ(abort, -1);
}

TEST_F(ProgressDialogTest, WithoutWorkTheDialogClosesAtOnce) {
  EXPECT_EQ(CProgressDLG::DoProgressBar(nullptr, nullptr, nullptr), eNone);
}

TEST_F(ProgressDialogTest, HundredDialogsCancelledAtRandomPointsJoinEveryWorker) {
  std::mt19937 random(42);
  std::atomic<int> ended = 0;
  for (int i = 0; i < 100; ++i) {
    const int cancelAfter = static_cast<int>(random() % 6);
    const int linger = static_cast<int>(random() % 3);
    Later(cancelAfter, [] {
      if (QApplication::activeModalWidget()) ClickCancel();
    });
    const int result = Show(&CFtpProgressDlg::DoProgressBar, [&](IProgressDlg* dialog) {
      dialog->SetLimit(40);
      int steps = 0;
      while (steps < 40 && dialog->StepIt()) {
        ++steps;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      if (steps == 40) dialog->Finish();
      dialog->Destroy();
      std::this_thread::sleep_for(std::chrono::milliseconds(linger));
      ++ended;
      return 0;
    });
    ASSERT_EQ(ended, i + 1);
    ASSERT_TRUE(result == eFinished || result == eAborted) << result;
  }
}
