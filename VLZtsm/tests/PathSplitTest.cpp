#include "VLZtsm/PathSplit.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  const char16_t* path;
  const char16_t* folder;
  const char16_t* name;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << ToUtf8(c.path); }

class PathSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplitTest, SplitsAtTheLastSeparatorOfEitherKind) {
  const SplitCase& c = GetParam();
  const CString path(c.path);
  CString folder(u"old"), name(u"old");
  ASSERT_TRUE(GetFilePath(&path, &folder));
  ASSERT_TRUE(GetFileName(&path, &name));
  EXPECT_EQ(folder, CString(c.folder));
  EXPECT_EQ(name, CString(c.name));
  EXPECT_EQ(folder + name, path);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathSplitTest,
                         ::testing::Values(SplitCase{u"C:\\data\\charts/org.zt7", u"C:\\data\\charts/", u"org.zt7"},
                                           SplitCase{u"/srv/ftp\\upload\\a.htm", u"/srv/ftp\\upload\\", u"a.htm"},
                                           SplitCase{u"org.zt7", u"", u"org.zt7"},
                                           SplitCase{u"pub/html/", u"pub/html/", u""},
                                           SplitCase{u"", u"", u""}));

TEST(PathSplit, NullPointersFailAndLeaveTheOutputAlone) {
  const CString path(u"a/b");
  CString out(u"kept");
  EXPECT_FALSE(GetFileName(nullptr, &out));
  EXPECT_FALSE(GetFilePath(nullptr, &out));
  EXPECT_FALSE(GetFileName(&path, nullptr));
  EXPECT_FALSE(GetFilePath(&path, nullptr));
  EXPECT_EQ(out, CString(u"kept"));
}

}  // namespace
