#pragma once
// A test that publishes its job into a fresh folder of its own, named after the running test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "office/OfficeJobFake.h"

struct COfficeRunTest : ::testing::Test {
  std::filesystem::path folder;
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};

  // Empties "<prefix>-<test name>" in the temporary folder; the job publishes to `file` there.
  void PublishInto(const std::string& prefix, const std::string& file) {
    folder = std::filesystem::temp_directory_path() /
             (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    job.outputPath = (folder / file).string();
  }
};
