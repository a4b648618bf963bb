#pragma once
// The publisher program as a caller starts it: a copy of the sample with a job written into it,
// in a private folder as the publish manager makes one, and the program run on it with its
// standard error kept.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "NullHost.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/ModuleLibrary.h"
#include "platform/Process.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace publishertest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string Plugin(const char* name) { return GetModuleFolder() + "/" + name; }

struct PublisherFixture : ::testing::Test {
  fs::path work, folder, project, errors;
  CNullHost host;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ztpubXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
    // The job's folder as a caller makes it: directly in the temporary root.
    std::string jobPattern = (fs::temp_directory_path() / "ztpubjobXXXXXX").string();
    ASSERT_NE(mkdtemp(jobPattern.data()), nullptr);
    folder = jobPattern;
    project = folder / "project.ztx";
    errors = work / "stderr.txt";
  }
  void TearDown() override {
    for (const char* name : {"ZT_SCRIPTED_PUBLISHER", "ZT_LOAD_TRACE"}) unsetenv(name);
    fs::remove_all(work);
    fs::remove_all(folder);
  }

  // The sample with a book of every page item in the order cover, index, contents, charts;
  // protected by the password when one is given. The program removes both file and folder.
  void WriteJob(const char16_t* password = nullptr, const std::function<void(XProject*)>& edit = nullptr) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    XPtr<XProject> sample;
    ASSERT_EQ(XOpenProjectFile(&sample, &host, u"testdata/sample/sample.ztx", eflAny, ettNone), 0);
    const auto set = [&](int pid, LONG value) { XSetProjectLong(sample.get(), pid, -1, value); };
    set(pubparam::BookOrWall, 1);
    for (int pid : {pubparam::IncludeTitlePage, pubparam::IncludeContentsPage, pubparam::IncludeIndexPage}) set(pid, 1);
    const BYTE order[16] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    XVariant block;
    block.SetBytes(16, order);
    sample->SetParameterValue(pubparam::PageOrder, -1, block);
    if (password) {
      XVariant text;
      text.SetString(password);
      sample->SetParameterValue(XChProject::kPasswordParameter, 0, text);
    }
    if (edit) edit(sample.get());
    ASSERT_EQ(XSaveProjectFile(static_cast<XSaveChoice*>(sample.get()), project.u16string().c_str(), eflByExtension, true), 0);
    fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write);
  }

  // Starts the program with its standard error going to the errors file; the display is not
  // handed on unless asked for.
  pid_t Start(const std::vector<std::string>& arguments, const std::optional<std::string>& input = std::nullopt) {
    std::vector<std::string> shell = {"-c", "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; exec \"$0\" \"$@\" 2>" +
                                                 errors.string(),
                                      GetModuleFolder() + "/zentara7-publisher"};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return StartProgramAt("/bin/sh", shell, input);
  }
  int Run(const std::vector<std::string>& arguments, const std::optional<std::string>& input = std::nullopt) {
    return WaitForProgram(Start(arguments, input));
  }
  std::vector<std::string> Errors() const { return Lines(ReadText(errors)); }
};

}  // namespace publishertest
