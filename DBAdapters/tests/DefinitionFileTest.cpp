#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DBAdapters/DefinitionFile.h"

namespace fs = std::filesystem;
using dbadapter::CIniFile;
using dbadapter::CIniParameter;
using dbadapter::CIniSection;

namespace {

// A folder of the test's own, removed with it.
class DefinitionFileTest : public testing::Test {
protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "definition-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder = name;
  }
  void TearDown() override { fs::remove_all(folder); }

  CString PathOf(const std::string& name) const { return FromUtf8((folder / name).string()); }
  // The text as UTF-16 LE bytes, after the given mark.
  CString Write(const std::string& name, const std::u16string& text, const std::string& mark = "\xFF\xFE") const {
    std::ofstream out(folder / name, std::ios::binary);
    out << mark;
    for (char16_t c : text) out.put(char(c & 0xFF)).put(char(c >> 8));
    return PathOf(name);
  }

  fs::path folder;
};

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A section as "[name]key=value|key=value|".
std::string Dump(const CIniSection* section) {
  if (!section) return "none";
  std::string text = "[" + ToUtf8(section->GetName().str()) + "]";
  for (int i = 0; i < section->GetCount(); ++i) text += ToUtf8(section->GetParameter(i).ToString().str()) + "|";
  return text;
}

TEST_F(DefinitionFileTest, LinesReadAsHeadersParametersOrNothing) {
  const struct {
    const char* name;
    std::u16string text;
    const char16_t* section;
    std::string expected;
  } cases[] = {
      {"lines before the first header", u"a=1\r\n[S]\r\nb=2\r\n", u"S", "[S]b=2|"},
      {"[] and [ are no headers", u"[S]\r\n[]\r\n[\r\nx=1\r\n", u"S", "[S]x=1|"},
      {"brackets stripped", u"[[A]]\r\nx=1", u"A", "[A]x=1|"},
      {"blanks inside kept", u"[ A ]\r\nx=1", u" A ", "[ A ]x=1|"},
      {"text after the bracket", u"[A] x\r\nx=1", u"A] x", "[A] x]x=1|"},
      {"split at the first =", u"[S]\r\n  Key = a=b;c   \r\n", u"S", "[S]Key=a=b;c|"},
      {"a later section replaces", u"[SCHEMA]\r\na=1\r\n[SCHEMA]\r\nb=2\r\n", u"SCHEMA", "[SCHEMA]b=2|"},
      {"comments and odd lines", u"[S]\r\n;x=1\r\n#x=1\r\n=2\r\nplain\r\n", u"S", "[S]#x=1|"},
      {"duplicate keys kept", u"[S]\r\nk=1\r\nK=2\r\n", u"S", "[S]k=1|K=2|"},
      {"LF line ends", u"[S]\nk=1\nj=2", u"S", "[S]k=1|j=2|"},
      {"names are exact", u"[SCHEMA]\r\nk=1\r\n", u"schema", "none"},
  };
  for (const auto& c : cases) {
    const CIniFile file(Write("case.odbc", c.text));
    EXPECT_EQ(Dump(file.GetSection(c.section)), c.expected) << c.name;
  }
}

TEST_F(DefinitionFileTest, ByteOrderMarksEmptyAndMissingFiles) {
  CIniFile file;
  EXPECT_TRUE(file.Load(Write("plain.odbc", u"[S]\r\nk=\u00e9\r\n", "")));
  EXPECT_EQ(file.GetSection(u"S")->GetValue(u"k"), CString(u"\u00e9"));
  std::ofstream(folder / "utf8.odbc", std::ios::binary) << "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\r\n";
  EXPECT_TRUE(file.Load(PathOf("utf8.odbc")));
  EXPECT_EQ(file.GetSection(u"S")->GetValue(u"k"), CString(u"\u00e9"));
  // A missing file fails and leaves the table empty.
  EXPECT_FALSE(file.Load(PathOf("missing.odbc")));
  EXPECT_EQ(file.GetSection(u"S"), nullptr);
  EXPECT_FALSE(file.Load(u""));
  EXPECT_TRUE(file.Load(Write("empty.odbc", u"", "")));
  EXPECT_EQ(file.GetSection(u""), nullptr);
}

TEST(DefinitionSectionTest, LookupsAndChanges) {
  CIniSection section(u"SCHEMA");
  section.Append(CIniParameter(u"AskLogin=yes"));
  section.Append(CIniParameter(u"askLogin=no"));
  EXPECT_EQ(section.GetValue(u"askLOGIN"), CString(u"yes"));
  EXPECT_EQ(section.GetValue(u"missing"), CString());
  EXPECT_EQ(section.GetParameter(5).ToString(), CString(u"="));
  section.SetValue(u"ASKLOGIN", u"  no  ");
  EXPECT_EQ(section.GetParameter(0).value, CString(u"  no  ")) << "an existing key takes the value as given";
  section.SetValue(u" QueryDir ", u"  ./q  ");
  EXPECT_EQ(Dump(&section), "[SCHEMA]AskLogin=  no  |askLogin=no|QueryDir=./q|");
  section.RemoveParameter(u"asklogin");
  section.RemoveParameter(7);
  EXPECT_EQ(Dump(&section), "[SCHEMA]askLogin=no|QueryDir=./q|");
  section.RemoveParameter(0);
  EXPECT_EQ(Dump(&section), "[SCHEMA]QueryDir=./q|");
}

// The golden file is UTF-16 made by iconv: a file loaded and saved again is the same bytes.
TEST_F(DefinitionFileTest, SavedFilesReadBackAndMatchTheGoldenFile) {
  const fs::path golden = "testdata/dbadapters/staff.odbc";
  CIniFile file(FromUtf8(golden.string()));
  ASSERT_NE(file.GetSection(u"CONNECT"), nullptr);
  ASSERT_TRUE(file.Save(PathOf("again.odbc")));
  EXPECT_EQ(Bytes(folder / "again.odbc"), Bytes(golden));

  auto schema = std::make_unique<CIniSection>(u"SCHEMA");
  schema->SetValue(u"FieldsToImport", u"id,name,title");
  schema->SetValue(u"FldReportsTo", u"managerid");
  file.SetSection(std::move(schema));
  ASSERT_TRUE(file.Save(PathOf("two.odbc")));
  const CIniFile reread(PathOf("two.odbc"));
  for (const char16_t* name : {u"CONNECT", u"SCHEMA"}) EXPECT_EQ(Dump(reread.GetSection(name)), Dump(file.GetSection(name)));
}

// A line break in a value would read back as lines of its own: such a table is not written.
TEST_F(DefinitionFileTest, ALineBreakInAValueIsNotWritten) {
  CIniFile file(FromUtf8("testdata/dbadapters/staff.odbc"));
  const CString path = PathOf("kept.odbc");
  ASSERT_TRUE(file.Save(path));
  const std::string before = Bytes(folder / "kept.odbc");
  for (const char16_t* value : {u"x\r\n[SCHEMA]", u"x\nPreImportQuery=drop.sql", u"x\ry"}) {
    file.GetSection(u"CONNECT")->SetValue(u"UID", value);
    EXPECT_FALSE(file.Save(path)) << ToUtf8(value);
    EXPECT_EQ(Bytes(folder / "kept.odbc"), before);
  }
  EXPECT_FALSE(file.Save(u""));
}

}  // namespace
