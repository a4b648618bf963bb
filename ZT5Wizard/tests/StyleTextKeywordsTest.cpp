// The style-text vocabulary: words match their keyword in any case, or their second spelling as
// the resources hold it; other words are left to the sections' value readers.
#include <gtest/gtest.h>

#include "ZT5Wizard/styletext/StyleTextKeywords.h"

namespace {

TEST(StyleTextKeywordsTest, WordsMatchTheFirstEntryOfTheirKeywordInAnyCase) {
  const struct {
    KeywordTable table;
    const WCHAR* word;
    DWORD fieldBit;
    LONG value;
  } cases[] = {
      {styletext::FontKeywords(), u"bold", 0x04, 700},
      {styletext::FontKeywords(), u"BOLD", 0x04, 700},
      {styletext::FontKeywords(), u"Bold", 0x04, 700},
      {styletext::FontKeywords(), u"vcenter", 0x100, 24},
      {styletext::FillKeywords(), u"transparent", 0x01, 0},
      {styletext::FillKeywords(), u"nobackground", 0x01, 0},
      {styletext::FillKeywords(), u"FromCenter", 0x04, 0x500},
      {styletext::BoxKeywords(), u"singlesingle", 0x04, 6},
      {styletext::BoxKeywords(), u"SingleSingle", 0x04, 6},
      {styletext::ShadowKeywords(), u"up_right", 0x08, 3},
      {styletext::ShadowKeywords(), u"up_left", 0x08, 2},
      {styletext::ConnectorKeywords(), u"dashed", 0x01, 0x12001},
  };
  for (const auto& c : cases) {
    const StyleKeyword* found = styletext::FindKeyword(c.table, CString(c.word));
    ASSERT_TRUE(found) << ToUtf8(c.word);
    EXPECT_EQ(found->fieldBit, c.fieldBit) << ToUtf8(c.word);
    EXPECT_EQ(found->value, c.value) << ToUtf8(c.word);
  }
}

TEST(StyleTextKeywordsTest, ColoursNumbersAndOtherTablesWordsAreNoKeywords) {
  const struct {
    KeywordTable table;
    const WCHAR* word;
  } cases[] = {
      {styletext::FontKeywords(), u"red"},
      {styletext::FontKeywords(), u"12"},
      {styletext::FontKeywords(), u"Arial"},
      {styletext::BoxKeywords(), u"dotted"},
      {styletext::FillKeywords(), u"4"},
      {styletext::ShadowKeywords(), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(styletext::FindKeyword(c.table, CString(c.word)), nullptr) << ToUtf8(c.word);
}

}  // namespace
