#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RefreshProgressRecorder.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "platform/CString.h"

namespace {

struct RefreshProgressTest : ::testing::Test {
  CRPSingleton& progress = CRPSingleton::instance();
  void TearDown() override {
    progress.SetIRefreshProgressCtrl(nullptr);
    progress.Reset();
  }
};

TEST_F(RefreshProgressTest, AnAbortIsConsumedByTheFirstCheck) {
  progress.Abort();
  EXPECT_THROW(progress.CheckAbort(), CRefreshAbortException);
  EXPECT_NO_THROW(progress.CheckAbort());
}

TEST_F(RefreshProgressTest, AResetForgetsAnAbortPressedBeforeTheRun) {
  progress.Abort();
  progress.Reset();
  EXPECT_NO_THROW(progress.CheckAbort());
}

TEST_F(RefreshProgressTest, WithoutAControlNothingHappens) {
  TProgressTask task{false, 3, 0};
  EXPECT_NO_THROW(progress.StartProgressTask(task));
  EXPECT_NO_THROW(progress.StepIt(5));
  EXPECT_NO_THROW(progress.StepIt());
}

TEST_F(RefreshProgressTest, TasksShowTheirKindsText) {
  struct Case {
    TProgressTask task;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {{false, 4, 0}, {"start 'Importing Data...'", "steps 4"}},
      {{true, 4, 1}, {"start 'Preparing Data...' indefinite"}},
      {{false, 2, 2}, {"start 'Refreshing Chart...'", "steps 2"}},
      {{true, 0, 7}, {"start '' indefinite"}},
      {{false, 1, -1}, {"start ''", "steps 1"}},
  };
  for (const Case& c : cases) {
    CRefreshProgressRecorder control;
    TProgressTask task = c.task;
    progress.StartProgressTask(task);
    EXPECT_EQ(control.calls, c.calls) << "kind " << c.task.kind;
  }
}

TEST_F(RefreshProgressTest, StepsGoToTheControl) {
  CRefreshProgressRecorder control;
  progress.StepIt();
  progress.StepIt(12);
  EXPECT_EQ(control.calls, (std::vector<std::string>{"step", "count 12"}));
}

TEST_F(RefreshProgressTest, TheTestHookSeesTheMessagesUntilRemoved) {
  int seen = 0;
  progress.SeUITestFunc([](const MSG*, void* user) { ++*static_cast<int*>(user); }, &seen);
  progress.CallUITestFunc(nullptr);
  progress.SeUITestFunc(nullptr, nullptr);
  progress.CallUITestFunc(nullptr);
  EXPECT_EQ(seen, 1);
}

}  // namespace
