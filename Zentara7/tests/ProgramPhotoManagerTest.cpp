// The photo manager in the program on a virtual X display (tests/programs/PhotoManagerRun.cpp,
// which tells each check that fails): pictures generated from a folder by the persons' last
// names, written in one step and undone; the chart with them prints with -pt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    ::pclose(pipe);
  }
  return text;
}

TEST(ProgramPhotoManagerTest, OnAVirtualDisplayPicturesAreGeneratedPrintedAndUndone) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("photomanager");
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_PHOTOMANAGER_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path photos = folders.Root() / "photos.ztx", pdf = folders.Root() / "photos.pdf";
  ASSERT_TRUE(fs::exists(photos));
  const program::Outcome printed = folders.Run({"-pt", photos.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  ASSERT_EQ(printed.status, 0) << printed.errors;
  if (!fs::exists("/usr/bin/pdfimages")) GTEST_SKIP() << "no pdfimages";
  // The printed page's one box that shows the photo field, the top person's, has the generated
  // 96 x 96 picture in place of the sample's 96 x 120 one.
  const std::string listing = Output("pdfimages -list '" + pdf.string() + "' 2>&1");
  EXPECT_NE(listing.find(" image      96    96 "), std::string::npos) << listing;
  EXPECT_EQ(listing.find(" image      96   120 "), std::string::npos) << listing;
}

}  // namespace
