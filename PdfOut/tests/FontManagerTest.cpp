#include <gtest/gtest.h>

#include "FontFiles.h"
#include "dc/FontManager.h"
#include "dc/PDFDC.h"
#include "emf/GdiObjects.h"

namespace {

CFontObject Font(const char16_t* face, bool plain = true, uint32_t codePage = 1252, int32_t weight = 400, bool italic = false) {
  CFontObject font(1, LogFont(face, weight, italic));
  font.plainText = plain;
  font.codePage = codePage;
  return font;
}

TEST(FontManagerTest, EntryKindsFollowTheFaceTheTextAndTheCodePage) {
  const struct {
    const char* name;
    CFontObject font;
    int kind;
  } cases[] = {
      {"Courier New has a PostScript name", Font(u"Courier New"), CFE::TrueType},
      {"courier is the standard Courier", Font(u"courier"), CFE::Standard},
      {"code page 1251", Font(u"Arial", true, 1251), CFE::Outline},
      {"embedding makes ASCII Helvetica an outline font", Font(u"Helvetica", false), CFE::Outline},
      {"Helvetica", Font(u"Helvetica"), CFE::Standard},
  };
  for (const auto& c : cases) {
    CPDFDC dc;
    const CFE* entry = dc.Fonts().FindFont(c.font, false);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->kind, c.kind) << c.name;
  }
  CPDFDC dc;
  EXPECT_NE(dc.Fonts().FindFont(Font(u"Symbol", true, 1252, 700), false)->kind, CFE::Standard) << "bold Symbol";
}

TEST(FontManagerTest, StandardFontsByFamilyAndStyle) {
  const struct {
    const char16_t* face;
    int32_t weight;
    bool italic;
    int index;
  } cases[] = {
      {u"courier", 400, false, 0},      {u"Courier", 600, true, 3}, {u"HELVETICA", 599, true, 6},
      {u"Times", 700, false, 9},        {u"Symbol", 400, false, 12}, {u"Symbol", 400, true, -1},
      {u"ZapfDingbats", 400, false, 13}, {u"Arial", 400, false, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CStdFV::Lookup(LogFont(c.face, c.weight, c.italic), c.face), c.index);
  EXPECT_STREQ(CStdFV::Name(11), "Times-BoldItalic");
}

TEST(FontManagerTest, EntriesMatchOnWhatDrawsAlike) {
  CPDFDC dc;
  CFontObject font = Font(u"Arial");
  CFE* entry = dc.Fonts().FindFont(font, false);
  CFontObject same = font;
  same.font.lfEscapement = 900, same.font.lfUnderline = 1, same.font.lfStrikeOut = 1;
  EXPECT_EQ(dc.Fonts().FindFont(same, true), entry) << "escapement and decorations do not tell entries apart";
  CFontObject wide = font, wider = font;
  wide.font.lfWidth = 10, wide.font.lfHeight = -20;
  wider.font.lfWidth = 20, wider.font.lfHeight = -40;
  CFE* proportional = dc.Fonts().FindFont(wide, false);
  EXPECT_NE(proportional, entry);
  EXPECT_EQ(dc.Fonts().FindFont(wider, true), proportional);
  EXPECT_EQ(dc.Fonts().FindFont(Font(u"Arial", true, 1252, 700), true), nullptr);
  EXPECT_EQ(dc.Fonts().FindFont(Font(u"ARIAL"), true), entry);
}

TEST(FontManagerTest, TextIsCodedForItsKindOfFont) {
  CPDFDC dc;
  CFontObject named = Font(u"Arial");
  dc.Fonts().AddText(named, u"a(b)\\");
  const CFE* byName = dc.Fonts().FindFont(named, true);
  ASSERT_EQ(byName->kind, CFE::TrueType);
  EXPECT_EQ(byName->Code(u"a(b)\\"), "a\\(b\\)\\\\");
  CFontObject outline = Font(u"Arial", false);
  dc.Fonts().AddText(outline, u"x(y(");
  const CFE* own = dc.Fonts().FindFont(outline, true);
  ASSERT_EQ(own->kind, CFE::Outline);
  EXPECT_EQ(own->used, u"x(y");
  EXPECT_EQ(own->Code(u"(yx"), "\\2\\3\\1");
  CFontObject cyrillic = Font(u"Arial", true, 1251);
  CFE* coded = dc.Fonts().FindFont(cyrillic, false);
  coded->kind = CFE::TrueType;  // as a font of bytes in code page 1251
  EXPECT_EQ(coded->Code(u"\u0416"), "\xC6");
}

// Every distinct character keeps its own glyph: the 256th starts a further subset.
TEST(FontManagerTest, OutlineFontsTakeAFurtherSubsetFromThe256thCharacter) {
  CPDFDC dc;
  CFontObject font = Font(u"DejaVu Sans", false);
  std::u16string run;
  for (char16_t c = 0x100; run.size() < 300; ++c) run.push_back(c);
  dc.Fonts().AddText(font, run);
  dc.Fonts().AddText(font, run.substr(250, 10));
  const CFE* head = dc.Fonts().FindFont(font, true);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->further, nullptr);
  EXPECT_EQ(head->used, run.substr(0, 255));
  EXPECT_EQ(head->further->used, run.substr(255));
  EXPECT_EQ(head->further->further, nullptr);
  EXPECT_EQ(head->Holding(run[254]), head);
  EXPECT_EQ(head->Holding(run[255]), head->further);
  EXPECT_EQ(head->further->Code(run.substr(255, 2)), "\\1\\2");
  EXPECT_EQ(dc.Fonts().Entries().size(), 2u);
}

}  // namespace
