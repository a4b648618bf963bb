// How a test program ends for CTest: with the skip code when every test it ran skipped itself
// (a server or a queue this machine lacks), so that CTest shows the suite as skipped rather
// than passed; otherwise with the framework's own answer.
#pragma once

#include <gtest/gtest.h>

inline constexpr int kTestsSkippedExitCode = 77;

inline int RunAllTestsForCTest() {
  const int failed = RUN_ALL_TESTS();
  const auto& run = *::testing::UnitTest::GetInstance();
  if (failed == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0) return kTestsSkippedExitCode;
  return failed;
}
