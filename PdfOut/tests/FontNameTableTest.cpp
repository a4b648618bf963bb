#include <gtest/gtest.h>

#include "FontFiles.h"
#include "cff/FontNameTable.h"

namespace {

constexpr uint16_t kMac = 1, kWindows = 3;

std::vector<uint8_t> Base() {
  static const std::vector<uint8_t> file = FontFile(LogFont(u"Liberation Sans"));
  return file;
}

struct CNames {
  bool hasPostScript;
  std::string postScript;
  bool hasUnique;
  std::string unique;
};

CNames Read(const std::vector<CNameRecord>& records, int32_t weight = 400, bool italic = false) {
  const COutlineFace face(WithNameTable(Base(), NameTable(records)));
  EXPECT_TRUE(face.IsOpen());
  const LOGFONTW font = LogFont(u"Test", weight, italic);
  const CFontNameTable names(face, font);
  CNames out;
  out.hasPostScript = names.GetPostScriptName(out.postScript);
  out.hasUnique = names.GetUniqueName(out.unique);
  return out;
}

TEST(FontNameTableTest, PostScriptNameAndStyleSuffix) {
  const struct {
    const char* name;
    std::vector<CNameRecord> records;
    int32_t weight;
    bool italic;
    bool found;
    const char* postScript;
  } cases[] = {
      {"Macintosh records first", {{kMac, 0, 0, 6, "MacName"}, {kWindows, 1, 1033, 6, Utf16Be(u"WinName")}}, 400, false, true, "MacName"},
      {"only a Windows record: UTF-16", {{kWindows, 1, 1033, 6, Utf16Be(u"WinName")}}, 400, false, false, ""},
      {"a Macintosh record in UTF-16", {{kMac, 0, 0, 6, Utf16Be(u"Wide")}}, 400, false, false, ""},
      {"bold italic", {{kMac, 0, 0, 6, "Arial"}}, 700, true, true, "Arial,BoldItalic"},
      {"italic", {{kMac, 0, 0, 6, "Arial"}}, 400, true, true, "Arial,Italic"},
      {"bold named so", {{kMac, 0, 0, 6, "Arial-Bold"}}, 700, false, true, "Arial-Bold"},
      {"bold named so, italic not", {{kMac, 0, 0, 6, "Arial-Bold"}}, 700, true, true, "Arial-Bold,Italic"},
      {"weight 599 is not bold", {{kMac, 0, 0, 6, "Arial"}}, 599, false, true, "Arial"},
      {"odd length", {{kMac, 0, 0, 6, "Abc"}}, 400, false, true, "Abc"},
      {"a length past the table", {{kMac, 0, 0, 6, "Past", 4000}}, 400, false, false, ""},
      {"no name table records", {}, 400, false, false, ""},
  };
  for (const auto& c : cases) {
    const CNames names = Read(c.records, c.weight, c.italic);
    EXPECT_EQ(names.hasPostScript, c.found) << c.name;
    EXPECT_EQ(names.postScript, c.postScript) << c.name;
  }
}

TEST(FontNameTableTest, UniqueNameTakesUsEnglishOrMacintoshRecords) {
  const struct {
    const char* name;
    std::vector<CNameRecord> records;
    bool found;
    const char* unique;
  } cases[] = {
      {"German passed over", {{kWindows, 1, 1031, 3, Utf16Be(u"German")}, {kWindows, 1, 1033, 3, Utf16Be(u"English")}}, true, "English"},
      {"stops at a wide character", {{kWindows, 1, 1033, 3, Utf16Be(u"AB\u0416C")}}, true, "AB"},
      {"Macintosh", {{kMac, 0, 0, 3, "MacUnique"}}, true, "MacUnique"},
      {"only German", {{kWindows, 1, 1031, 3, Utf16Be(u"German")}}, false, ""},
  };
  for (const auto& c : cases) {
    const CNames names = Read(c.records);
    EXPECT_EQ(names.hasUnique, c.found) << c.name;
    EXPECT_EQ(names.unique, c.unique) << c.name;
  }
}

// A failed read ends the reading: the names read before it stay.
TEST(FontNameTableTest, NamesBeforeADamagedRecordStay) {
  const CNames names = Read({{kMac, 0, 0, 3, "Unique"}, {kMac, 0, 0, 6, "Past", 4000}});
  EXPECT_TRUE(names.hasUnique);
  EXPECT_EQ(names.unique, "Unique");
  EXPECT_FALSE(names.hasPostScript);
}

TEST(FontNameTableTest, FontWithoutNameTableHasNoNames) {
  const COutlineFace face(WithNameTable(Base(), {}));
  ASSERT_TRUE(face.IsOpen());
  std::string name;
  EXPECT_FALSE(CFontNameTable(face, LogFont(u"Test")).GetPostScriptName(name));
  EXPECT_TRUE(name.empty());
}

// The face fontconfig draws "Arial" with names itself after the Liberation face.
TEST(FontNameTableTest, InstalledFacesGiveTheirOwnPostScriptNames) {
  const struct {
    LOGFONTW font;
    const char* postScript;
  } cases[] = {
      {LogFont(u"Arial"), "LiberationSans"},
      {LogFont(u"Arial", 700), "LiberationSans-Bold"},
      {LogFont(u"Arial", 700, true), "LiberationSans-BoldItalic"},
      {LogFont(u"Courier New"), "LiberationMono"},
  };
  for (const auto& c : cases) {
    const CFontSelection selection(&c.font);
    ASSERT_NE(selection.Face(), nullptr) << c.postScript;
    std::string name;
    EXPECT_TRUE(CFontNameTable(*selection.Face(), c.font).GetPostScriptName(name));
    EXPECT_EQ(name, c.postScript);
  }
}

TEST(FontNameTableTest, ReadsOutsideATableThrowTheirTag) {
  const CFontSelection selection(nullptr);
  EXPECT_EQ(selection.Face(), nullptr);
  const LOGFONTW font = LogFont(u"Arial");
  const COutlineFace face(font);
  const uint32_t length = face.GetFontData(MakeTag("name"), 0, nullptr, 0);
  ASSERT_GT(length, 6u);
  uint8_t bytes[8];
  EXPECT_EQ(ReadFontData(face, MakeTag("name"), length - 8, bytes, 8), 8u);
  try {
    ReadFontData(face, MakeTag("name"), length - 4, bytes, 8);
    ADD_FAILURE() << "a read past the table's end succeeded";
  } catch (const GOutNs::XFntData& failed) {
    EXPECT_EQ(failed.tag, MakeTag("name"));
  }
}

}  // namespace
