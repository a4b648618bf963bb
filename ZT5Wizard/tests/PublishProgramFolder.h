#pragma once
// A program folder of the build's own programs and libraries without its test publishers, which
// would win the discovery in the build's folder: a test runs one of its own tests again from
// there, so that a job publishes through the real publishers.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/ModuleLibrary.h"

namespace publishprogram {

// Links (or copies, across file systems) every file of the build's folder but the test
// publishers and the one named `left`.
inline void MakeFolder(const std::filesystem::path& program, const std::string& left = {}) {
  namespace fs = std::filesystem;
  fs::create_directories(program);
  for (const auto& entry : fs::directory_iterator(GetModuleFolder())) {
    const std::string name = entry.path().filename().string();
    const bool testPublisher = name.starts_with("libZt") && name.ends_with("Publisher.so");
    if (!entry.is_regular_file() || testPublisher || name == left) continue;
    std::error_code error;
    fs::create_hard_link(entry.path(), program / name, error);
    if (error) fs::copy_file(entry.path(), program / name);
  }
}

// Runs the test of this executable from the folder; its exit status and its output.
inline std::string RunTest(const std::filesystem::path& program, const std::string& test, const std::filesystem::path& log,
                           int& status) {
  const std::string command =
      "'" + (program / "ZT5WizardTests").string() + "' --gtest_filter=" + test + " > '" + log.string() + "' 2>&1";
  status = std::system(command.c_str());
  std::ifstream in(log);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace publishprogram
