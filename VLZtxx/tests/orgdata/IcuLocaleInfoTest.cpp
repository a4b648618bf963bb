// The locale data of a named locale: numbers, money, dates and name order by that locale.
#include <gtest/gtest.h>

#include "VLZtxx/CIcuLocaleInfo.h"

namespace {

bool Contains(const std::u16string& text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

}  // namespace

TEST(IcuLocaleInfoTest, NumbersAndMoneyFollowTheNamedLocale) {
  CIcuLocaleInfo german("de-DE"), american("en_US");
  std::u16string text;
  german.FormatAmount(text, 1234.567, nullptr);
  EXPECT_EQ(text, u"1.234,57");
  american.FormatAmount(text, -1234.5, nullptr);
  EXPECT_EQ(text, u"-1,234.50");
  german.FormatMoney(text, 12345600, nullptr);  // 1234.56
  EXPECT_TRUE(Contains(text, u"1.234,56") && Contains(text, u"€")) << std::string(text.begin(), text.end());

  struct Case {
    CIcuLocaleInfo* locale;
    const char16_t* text;
    bool parses;
    double value;
  };
  const Case amounts[] = {
      {&german, u" 1.234,5 ", true, 1234.5}, {&american, u"1,234.5", true, 1234.5},
      {&german, u"12abc", false, 0},         {&american, u"", false, 0},
  };
  for (const Case& c : amounts) {
    double value = -1;
    EXPECT_EQ(c.locale->ParseAmount(c.text, value, nullptr), c.parses) << std::string(c.text, c.text + 3);
    if (c.parses) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
  }
  CY money = 0;
  EXPECT_TRUE(german.ParseMoney(u"1.234,56 €", money, nullptr));
  EXPECT_EQ(money, 12345600);
  EXPECT_TRUE(german.ParseMoney(u"7,5", money, nullptr));  // the symbol may be left out
  EXPECT_EQ(money, 75000);
  EXPECT_FALSE(german.ParseMoney(u"1e400", money, nullptr));
  EXPECT_TRUE(american.ParsePercent(u"12.5%", money));
  EXPECT_EQ(money, 125000);
  std::u16string symbol;
  EXPECT_TRUE(german.LocaleInfo(symbol, 0x0E));
  EXPECT_EQ(symbol, u",");
}

TEST(IcuLocaleInfoTest, DatesAndNamesFollowTheNamedLocale) {
  CIcuLocaleInfo german("de_DE"), american("en-US");
  double date = 0;
  ASSERT_TRUE(german.ParseDate(u"3.4.05", date));
  EXPECT_DOUBLE_EQ(date, 38445.0);  // 3 April 2005
  ASSERT_TRUE(american.ParseDate(u"4/3/05", date));
  EXPECT_DOUBLE_EQ(date, 38445.0);
  EXPECT_FALSE(german.ParseDate(u"soon", date));
  std::u16string text;
  german.FormatDate(text, 38445.0, nullptr, nullptr);
  EXPECT_EQ(text, u"03.04.05");
  german.FormatDate(text, 38445.0, u"yyyy", nullptr);  // an explicit pattern keeps its meaning
  EXPECT_EQ(text, u"2005");
  EXPECT_LT(german.CompareNames(u"Ärger", u"Zeller"), 0);  // umlauts sort with their letter
  german.QueryLocaleText(text);
  EXPECT_EQ(text, u"de-DE");
}

// A day the month does not have is no date, never a day of the next month; the ISO form is a
// date in every locale, the fixed one included.
TEST(IcuLocaleInfoTest, DatesAreReadStrictlyAndTheIsoFormEverywhere) {
  CIcuLocaleInfo german("de-DE"), american("en-US");
  CFixedLocaleInfo fixed;
  const struct {
    XLocaleInfo* locale;
    const char16_t* text;
    double date;  // 0: no date
  } cases[] = {
      {&german, u"31.02.2004", 0},      {&german, u"29.02.2004", 38046},  {&german, u"29.02.2005", 0},
      {&german, u"31.04.2004", 0},      {&american, u"2/30/04", 0},       {&american, u"2/29/04", 38046},
      {&german, u"2009-02-14", 39858},  {&american, u"2009-02-14", 39858}, {&fixed, u" 2009-02-14 ", 39858},
      {&american, u"2009-02-30", 0},    {&fixed, u"2009-13-01", 0},       {&german, u"2009-2-14x", 0},
  };
  for (const auto& c : cases) {
    double date = -1;
    const std::string text(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(c.locale->ParseDate(c.text, date), c.date != 0) << text;
    if (c.date != 0) EXPECT_DOUBLE_EQ(date, c.date) << text;
  }
}

TEST(IcuLocaleInfoTest, SeparatorsOrdersAndPicturesComeFromTheLocale) {
  CIcuLocaleInfo german("de-DE"), american("en-US"), finnish("fi-FI");
  struct Case {
    CIcuLocaleInfo* locale;
    LCTYPE type;
    const char16_t* value;
  };
  const Case cases[] = {
      {&german, 0x16, u","},  {&german, 0x17, u"."},         {&german, 0x51, u"-"},    {&german, 0x1010, u"1"},
      {&german, 0x1B, u"3"},  {&german, 0x1C, u"8"},         {&german, 0x21, u"1"},    {&german, 0x26, u"1"},
      {&german, 0x27, u"1"},  {&german, 0x1D, u"."},         {&german, 0x1F, u"dd.MM.yy"}, {&german, 0x1003, u"HH:mm:ss"},
      {&american, 0x1B, u"0"}, {&american, 0x1C, u"1"},      {&american, 0x21, u"0"},  {&american, 0x1F, u"M/d/yy"},
      {&german, 0x20, u"dddd, d. MMMM yyyy"}, {&german, 0x1E, u":"}, {&finnish, 0x1E, u"."},
      {&american, 0x20, u"dddd, MMMM d, yyyy"},
  };
  for (const Case& c : cases) {
    std::u16string value;
    EXPECT_TRUE(c.locale->LocaleInfo(value, c.type)) << c.type;
    EXPECT_EQ(value, c.value) << c.type;
  }
  std::u16string text;
  german.FormatDate(text, 38445.0, u"%A, %#d. %B %Y", nullptr);  // names of the locale
  EXPECT_EQ(text, u"Sonntag, 3. April 2005");
}
