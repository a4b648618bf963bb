#pragma once
// A test that publishes its job into a fresh folder of its own, named after the running test.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "office/OfficeJobFake.h"

struct COfficeRunTest : ::testing::Test {
  std::filesystem::path folder;
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};

  // Makes "<prefix>-<test name>-XXXXXX" in the temporary folder, fresh for each run so that runs side
  // by side never share it; the job publishes to `file` there.
  void PublishInto(const std::string& prefix, const std::string& file) {
    std::string name = (std::filesystem::temp_directory_path() /
                        (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-XXXXXX"))
                           .string();
    ASSERT_NE(mkdtemp(name.data()), nullptr) << name;
    folder = name;
    job.outputPath = (folder / file).string();
  }
  // A failed test's folder stays for a look at what was written.
  void TearDown() override {
    if (!folder.empty() && !HasFailure()) std::filesystem::remove_all(folder);
  }
};
