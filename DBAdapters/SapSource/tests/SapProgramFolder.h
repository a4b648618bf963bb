#pragma once
// A program folder of a test's own beside the test program, where a program, the plug-ins it needs
// and the stand-in SapAssist lie together; removed when the test is done with it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ModuleLibrary.h"

class CSapProgramFolder {
public:
  // `files` are linked into the folder under their own names, with the stand-in SapAssist.
  explicit CSapProgramFolder(const std::vector<std::filesystem::path>& files) {
    std::string pattern = GetProgramFolder() + "/program-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    for (const std::filesystem::path& file : files) Place(file, m_folder / file.filename());
    Place(std::filesystem::path(GetProgramFolder()) / "SapAssist", m_folder / "SapAssist");
  }
  ~CSapProgramFolder() { std::filesystem::remove_all(m_folder); }
  CSapProgramFolder(const CSapProgramFolder&) = delete;
  CSapProgramFolder& operator=(const CSapProgramFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return m_folder / name; }

private:
  // A hard link where the file system allows one, else a copy.
  static void Place(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_hard_link(from, to, error);
    if (error) std::filesystem::copy_file(from, to);
  }
  std::filesystem::path m_folder;
};
