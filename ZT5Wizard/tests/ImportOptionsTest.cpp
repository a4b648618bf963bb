// The known first names in the application's profile, kept in pieces of 259 characters.
#include <gtest/gtest.h>

#include "TempRegistry.h"
#include "import/fields/CImportOptions.h"
#include "platform/ui/WinApp.h"

namespace {

struct ImportOptionsTest : ::testing::Test {
  CTempRegistry registry;
  CWinApp app{u"ImportOptionsTest"};
  CString Stored(const WCHAR* entry) const { return app.GetProfileString(u"ImportOptions", entry, u"<none>"); }
};

TEST_F(ImportOptionsTest, WithoutAStoredListTheBuiltInOneStays) {
  CImportOptions options;
  options.LoadSettings();
  CString names;
  options.GetNamesString(names);
  EXPECT_EQ(names.Left(6), CString(u"_john_"));
  EXPECT_EQ(names.Right(9), CString(u"_charles_"));
}

TEST_F(ImportOptionsTest, ALongListIsStoredInPiecesAndAShorterOneLeavesNoneBehind) {
  CString names;
  for (int i = 0; i < 120; ++i) names += u"_anna";
  CImportOptions options;
  options.SetNamesString(names);
  options.SaveSettings();
  EXPECT_EQ(app.GetProfileInt(u"ImportOptions", u"Names", -1), 3u);
  EXPECT_EQ(Stored(u"Names0").GetLength(), 259);
  EXPECT_EQ(Stored(u"Names1").GetLength(), 259);
  EXPECT_EQ(Stored(u"Names2").GetLength(), 82);
  CImportOptions read;
  read.SetNamesString(u"_other_");
  read.LoadSettings();
  CString back;
  read.GetNamesString(back);
  EXPECT_EQ(back, names);

  options.SetNamesString(u"");
  options.SaveSettings();
  EXPECT_EQ(app.GetProfileInt(u"ImportOptions", u"Names", -1), 0u);
  for (const WCHAR* piece : {u"Names0", u"Names1", u"Names2"}) EXPECT_EQ(Stored(piece), CString(u"<none>"));
  read.LoadSettings();
  read.GetNamesString(back);
  EXPECT_EQ(back, names) << "no pieces stored: the list stays";
}

}  // namespace
