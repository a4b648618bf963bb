// "Executing Refresh" over work on a worker thread: the progress singleton's calls reach the
// dialog's bar and counter, Cancel only asks the work to stop, and the dialog closes with the
// work's result once the work has returned, also when the work throws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "ZT5Wizard/CRPSingleton.h"
#include "platform/ui/Wnd.h"
#include "tools/refresh/RefreshProgressDlg.h"

namespace {

struct TRefreshDialogState {
  std::string title, counter;
  bool counterShown = false, barShown = false;
  int barValue = -1, barMaximum = -1;
};

QWidget* FindRefreshDialog() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "Executing Refresh") return window;
  return nullptr;
}

// What the dialog shows, read on its thread.
TRefreshDialogState RefreshDialogShown() {
  return CWnd::SendToWindow([] {
    TRefreshDialogState shown;
    QWidget* dialog = FindRefreshDialog();
    if (!dialog) return shown;
    shown.title = dialog->windowTitle().toStdString();
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text().startsWith("Number of imported records")) {
        shown.counter = label->text().toStdString();
        shown.counterShown = label->isVisible();
      }
    if (auto* bar = dialog->findChild<QProgressBar*>()) {
      shown.barShown = bar->isVisible();
      shown.barValue = bar->value();
      shown.barMaximum = bar->maximum();
    }
    return shown;
  });
}

void PressRefreshCancel() {
  CWnd::SendToWindow([] {
    for (QPushButton* button : FindRefreshDialog()->findChildren<QPushButton*>())
      if (button->text() == "Cancel") button->click();
  });
}

struct TRefreshDialogSeen {
  TRefreshDialogState counting, stepping, cancelled;
  bool stopped = false;
};

TEST(RefreshProgressDlgTest, AnIndeterminateTaskCountsInTheBarsPlaceAndAStepTaskMovesTheBar) {
  TRefreshDialogSeen seen;
  const std::intptr_t result = Refresh::RunRefreshWithProgress(
      &seen,
      [](void* context, std::intptr_t* result, void*, bool flag) {
        auto* out = static_cast<TRefreshDialogSeen*>(context);
        CRPSingleton& progress = CRPSingleton::instance();
        TProgressTask reading{true, 0, 0};
        progress.StartProgressTask(reading);
        progress.StepIt(7);
        out->counting = RefreshDialogShown();
        TProgressTask refreshing{false, 3, 2};
        progress.StartProgressTask(refreshing);
        progress.StepIt();
        out->stepping = RefreshDialogShown();
        *result = flag ? 42 : 0;
      },
      nullptr, true);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(seen.counting.title, "Executing Refresh");
  EXPECT_TRUE(seen.counting.counterShown);
  EXPECT_FALSE(seen.counting.barShown);
  EXPECT_EQ(seen.counting.counter, "Number of imported records:  7");
  EXPECT_FALSE(seen.stepping.counterShown);
  EXPECT_TRUE(seen.stepping.barShown);
  EXPECT_EQ(seen.stepping.barValue, 1);
  EXPECT_EQ(seen.stepping.barMaximum, 3);
  EXPECT_EQ(FindRefreshDialog(), nullptr);
}

TEST(RefreshProgressDlgTest, CancelAsksTheWorkToStopAndTheDialogWaitsForIt) {
  TRefreshDialogSeen seen;
  const std::intptr_t result = Refresh::RunRefreshWithProgress(
      &seen,
      [](void* context, std::intptr_t* result, void*, bool) {
        auto* out = static_cast<TRefreshDialogSeen*>(context);
        PressRefreshCancel();
        out->cancelled = RefreshDialogShown();
        try {
          CRPSingleton::instance().CheckAbort();
        } catch (const CRefreshAbortException&) {
          out->stopped = true;
        }
        *result = 7;
      },
      nullptr, false);
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(seen.stopped);
  EXPECT_EQ(seen.cancelled.title, "Executing Refresh") << "the dialog stays until the work returns";
  EXPECT_NO_THROW(CRPSingleton::instance().CheckAbort()) << "the stop request was used up";
}

TEST(RefreshProgressDlgTest, WorkThatThrowsEndsTheDialogWithoutAResult) {
  const std::intptr_t result = Refresh::RunRefreshWithProgress(
      nullptr,
      [](void*, std::intptr_t* result, void*, bool) {
        *result = 5;
        throw std::runtime_error("broken");
      },
      nullptr, true);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(CRPSingleton::instance().IsAvailable());
}

}  // namespace
