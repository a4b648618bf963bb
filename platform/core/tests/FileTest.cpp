// Files written through a temporary file: the old file stays until Close puts the new one in
// place with the old one's permissions and user attributes, and nothing is left beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Archive.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(File, ANewFileReplacesTheOldOneOnlyWhenClosed) {
  char name[] = "/tmp/zt-file-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path folder(name), target = folder / "chart.ztx";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0600);
  // A file system without user attributes has none to keep.
  const bool attributes = ::setxattr(target.c_str(), "user.xdg.comment", "kept", 4, 0) == 0;
  enum EEnd { kClose, kAbort, kDestroy };
  for (EEnd end : {kAbort, kDestroy, kClose}) {
    {
      CFile file;
      ASSERT_TRUE(file.Open(FromUtf8(target.string()), CFile::modeCreate | CFile::modeReadWrite));
      CArchive archive(&file, CArchive::store);
      archive.Write("new", 3);
      archive.Close();
      EXPECT_EQ(Contents(target), "old") << end;
      if (end == kClose) file.Close();
      if (end == kAbort) file.Abort();
    }
    EXPECT_EQ(Contents(target), end == kClose ? "new" : "old") << end;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << end;
  }
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  char comment[8] = {};
  if (attributes) EXPECT_EQ(::getxattr(target.c_str(), "user.xdg.comment", comment, sizeof comment), 4);
  if (attributes) EXPECT_STREQ(comment, "kept");

  // Reading goes through the archive; a folder that is missing gives its cause.
  CFile reading;
  ASSERT_TRUE(reading.Open(FromUtf8(target.string()), CFile::modeRead));
  CArchive loading(&reading, CArchive::load);
  char read[4] = {};
  EXPECT_EQ(loading.Read(read, 4), 3u);
  EXPECT_STREQ(read, "new");
  EXPECT_THROW(loading.Write("x", 1), CFileException);
  CFile missing;
  CFileException error;
  EXPECT_FALSE(missing.Open(FromUtf8((folder / "none" / "a.ztx").string()), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  fs::remove_all(folder);
}

// A scratch file is written in place: what is written is there before Close, over an old file
// too, and nothing is made beside it.
TEST(File, AScratchFileIsWrittenInPlace) {
  char name[] = "/tmp/zt-file-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path folder(name), target = folder / "page.tmp";
  std::ofstream(target) << "an older and longer text";
  {
    CFile file;
    ASSERT_TRUE(file.Open(FromUtf8(target.string()), CFile::modeCreate | CFile::modeWrite | CFile::modeScratch));
    file.Write("new", 3);
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    file.Close();
  }
  EXPECT_EQ(Contents(target), "new");
  CFile missing;
  CFileException error;
  EXPECT_FALSE(missing.Open(FromUtf8((folder / "none" / "page.tmp").string()),
                            CFile::modeCreate | CFile::modeWrite | CFile::modeScratch, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  fs::remove_all(folder);
}

}  // namespace
