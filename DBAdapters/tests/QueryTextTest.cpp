#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DBAdapters/ConnectionString.h"
#include "DBAdapters/QueryText.h"

namespace fs = std::filesystem;

namespace {

TEST(ConnectionStringTest, PairsEndAtTheLastSemicolonBeforeTheNextKey) {
  const struct {
    const char16_t* text;
    std::map<CString, CString> expected;
  } cases[] = {
      {u"a=1;2;b=3", {{u"a", u"1;2"}, {u"b", u"3"}}},
      {u"a=1;b", {{u"a", u"1;b"}}},
      {u"a=;b=2;;", {{u"b", u"2"}}},
      {u"DSN=Staff; UID = reader ;a=1;a=2;A=3", {{u"DSN", u"Staff"}, {u"UID", u"reader"}, {u"a", u"2"}, {u"A", u"3"}}},
      {u"", {}},
      {u";;;", {}},
  };
  for (const auto& c : cases) {
    std::map<CString, CString> pairs{{u"old", u"x"}};
    EXPECT_TRUE(dbadapter::SplitConnectionString(c.text, pairs));
    EXPECT_EQ(pairs, c.expected) << ToUtf8(c.text);
  }
}

// No value can end its attribute early or add another; reports never show a password.
TEST(ConnectionStringTest, ValuesAreBracedAndPasswordsHidden) {
  const struct {
    const char16_t* value;
    const char16_t* quoted;
  } values[] = {
      {u"plain", u"plain"}, {u"", u""}, {u"a;PWD=x", u"{a;PWD=x}"}, {u"pa;ss}", u"{pa;ss}}}"},
      {u"{SQLite3}", u"{SQLite3}"}, {u"{open", u"{{open}"}, {u"{a}b}", u"{{a}}b}}}"}, {u" padded", u"{ padded}"},
  };
  for (const auto& c : values) EXPECT_EQ(dbadapter::QuoteConnectionValue(c.value), CString(c.quoted)) << ToUtf8(c.value);
  const struct {
    const char16_t* text;
    const char16_t* shown;
  } texts[] = {
      {u"DSN=a;UID=u;PWD=secret", u"DSN=a;UID=u;PWD=****"},
      {u"pwd = {se;c}}ret};Password=x;Other=PWD", u"pwd = ****;Password=****;Other=PWD"},
      {u"ODBC;DRIVER={SQLite3};PWD={unclosed;more", u"ODBC;DRIVER={SQLite3};PWD=****"},
      {u"PWD=;A=1;", u"PWD=****;A=1;"},
  };
  for (const auto& c : texts) EXPECT_EQ(dbadapter::HideConnectionPasswords(c.text), CString(c.shown)) << ToUtf8(c.text);
}

class QueryTextTest : public testing::Test {
protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "query-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder = name;
  }
  void TearDown() override { fs::remove_all(folder); }
  CString Write(const std::u16string& text) const {
    std::ofstream out(folder / "q.sql", std::ios::binary);
    out << "\xFF\xFE";
    for (char16_t c : text) out.put(char(c & 0xFF)).put(char(c >> 8));
    return FromUtf8((folder / "q.sql").string());
  }
  fs::path folder;
};

TEST_F(QueryTextTest, LinesJoinWithoutNotesBlanksOrBackslashes) {
  const CString path = Write(u"SELECT *\r\n-- note\r\n\r\nFROM T \\\r\n  WHERE a = '--' \r\n");
  CString text;
  ASSERT_TRUE(dbadapter::LoadQueryText(path, false, text));
  EXPECT_EQ(text, CString(u"SELECT * FROM T WHERE a = '--'"));
  ASSERT_TRUE(dbadapter::LoadQueryText(path, true, text));
  EXPECT_EQ(text, CString(u"SELECT *\n\nFROM T \\\n  WHERE a = '--' \n"));
  EXPECT_FALSE(dbadapter::LoadQueryText(FromUtf8((folder / "missing.sql").string()), false, text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(QueryTextTest, SavedStatementsLoadAsTheyWereWritten) {
  const CString path = FromUtf8((folder / "saved.sql").string());
  ASSERT_TRUE(dbadapter::SaveQueryText(u"  SELECT id,\n  name\nFROM \"staff list\"  ", path, false));
  CString text;
  ASSERT_TRUE(dbadapter::LoadQueryText(path, false, text));
  EXPECT_EQ(text, CString(u"SELECT id, name FROM \"staff list\""));
  ASSERT_TRUE(dbadapter::SaveQueryText(u" x\n", path, true));
  ASSERT_TRUE(dbadapter::LoadQueryText(path, true, text));
  EXPECT_EQ(text, CString(u" x\n"));
  EXPECT_FALSE(dbadapter::SaveQueryText(u"SELECT 1", u"", false));
}

}  // namespace
