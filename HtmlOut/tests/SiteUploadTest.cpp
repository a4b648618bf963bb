// The upload hand-over's own parts: the local files it lists and a job that names no server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PubKit/PubParams.h"
#include "SampleChart.h"
#include "publisher/SiteUpload.h"
#include "vlx/XProjectEntries.h"

namespace fs = std::filesystem;

TEST(SiteUploadList, TheFolderComesFirstAndASubFolderBeforeItsFiles) {
  const fs::path root = fs::temp_directory_path() / ("html-upload-" + std::to_string(::getpid()));
  fs::create_directories(root / "X" / "sub");
  std::ofstream(root / "X" / "sub" / "a.jpg") << "a";
  const CString site = CString((root / "X").u16string()) + u"/";
  std::vector<CString> list{u"main.html"};
  CollectSiteFiles(site, list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1], site);
  EXPECT_EQ(list[2], site + u"sub");
  EXPECT_EQ(list[3], site + u"sub/a.jpg");
  std::vector<CString> none;
  CollectSiteFiles(CString((root / "missing/").u16string()), none);
  EXPECT_TRUE(none.empty());
  fs::remove_all(root);
}

TEST(SiteUploadList, AJobWithoutAServerOrWithAWrongKindOfPortGetsNoRemoteFolder) {
  htmltest::CSampleChart sample;
  ASSERT_TRUE(sample.project);
  EXPECT_FALSE(PrepareRemoteFolder(sample.project.get(), u"/tmp/X/"));
  XSetProjectLong(sample.project.get(), pubparam::WebSaveMode, -1, 1);
  XVariant text;
  text.SetString(u"ftp://user:secret@127.0.0.1:1/www");
  sample.project->SetParameterValue(pubparam::FtpSite, -1, text);
  // The port stored as text is no port.
  sample.project->SetParameterValue(pubparam::FtpServerPort, -1, text);
  EXPECT_FALSE(PrepareRemoteFolder(sample.project.get(), u"/tmp/X/"));
  EXPECT_TRUE(UploadList(sample.project.get(), u"/tmp/X.html", u"/tmp/X/").empty());
}
