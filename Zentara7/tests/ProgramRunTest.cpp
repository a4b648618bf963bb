// The program runs' harness: a run past its time ends with every process it started, so that a
// hung run leaves no virtual display or program behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ProgramRun.h"

namespace {

// Whether the process has ended: gone, or a zombie waiting for its reaper.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t name = line.rfind(')');
  return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'Z';
}

TEST(ProgramRunTest, ARunPastItsTimeEndsWithEveryProcessItStarted) {
  program::CProgramFolders folders;
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    folders.RunWith("/bin/sh", {"-c", "sleep 300 & echo $! > worker.pid; wait"}, folders.Environment(false), 5);
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("ran past"), std::string::npos);
  pid_t worker = 0;
  std::ifstream(folders.Root() / "worker.pid") >> worker;
  ASSERT_GT(worker, 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Ended(worker) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool ended = Ended(worker);
  if (!ended) ::kill(worker, SIGKILL);
  EXPECT_TRUE(ended) << "the run's own process outlived it";
}

}  // namespace
