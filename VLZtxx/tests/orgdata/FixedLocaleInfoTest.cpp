#include "VLZtxx/CFixedLocaleInfo.h"

#include <gtest/gtest.h>

#include "platform/OleDate.h"

namespace {

double Date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  COleDateParts p;
  p.year = y, p.month = m, p.day = d, p.hour = h, p.minute = mi, p.second = s;
  return PartsToOleDate(p);
}

}  // namespace

TEST(FixedLocaleInfo, FormatsDatesByPattern) {
  CFixedLocaleInfo locale;
  struct Case {
    const char16_t* pattern;
    const char16_t* expected;
  } cases[] = {
      {nullptr, u"2/3/2003"},
      {u"%x", u"2/3/2003"},
      {u"dd/MM/yyyy", u"03/02/2003"},
      {u"dddd, MMMM d, yyyy", u"Monday, February 3, 2003"},
      {u"ddd MMM yy 'at' h:mm tt", u"Mon Feb 03 at 2:05 PM"},
      {u"HH:mm:ss", u"14:05:09"},
  };
  for (const Case& c : cases) {
    std::u16string text;
    locale.FormatDate(text, Date(2003, 2, 3, 14, 5, 9), c.pattern, nullptr);
    EXPECT_EQ(text, c.expected);
  }
  std::u16string text = u"old";
  locale.FormatDate(text, 1e9, nullptr, nullptr);
  EXPECT_EQ(text, u"");
}

TEST(FixedLocaleInfo, ParsesDatesAndRefusesOthers) {
  CFixedLocaleInfo locale;
  double d = 0;
  ASSERT_TRUE(locale.ParseDate(u"1.2.2003", d));
  EXPECT_EQ(d, Date(2003, 1, 2));
  ASSERT_TRUE(locale.ParseDate(u" 12/31/99 ", d));
  EXPECT_EQ(d, Date(1999, 12, 31));
  ASSERT_TRUE(locale.ParseDate(u"2/29/04", d));
  EXPECT_EQ(d, Date(2004, 2, 29));
  d = 7;
  for (const char16_t* bad : {u"12 a", u"2/30/2003", u"13/1/2003", u"1/2", u"", u"1//2003", u"x1/2/2003"})
    EXPECT_FALSE(locale.ParseDate(bad, d)) << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
  EXPECT_FALSE(locale.ParseDate(nullptr, d));
  EXPECT_EQ(d, 7);
}

TEST(FixedLocaleInfo, MoneyAndAmountTexts) {
  CFixedLocaleInfo locale;
  std::u16string text;
  locale.FormatMoney(text, 12345678, nullptr);
  EXPECT_EQ(text, u"$1,234.57");
  locale.FormatMoney(text, -12345678, nullptr);
  EXPECT_EQ(text, u"($1,234.57)");
  locale.FormatMoney(text, -0x7FFFFFFFFFFFFFFFLL - 1, nullptr);  // no overflow on the magnitude
  EXPECT_EQ(text, u"($922,337,203,685,477.58)");
  locale.FormatAmount(text, -1234567.125, nullptr);
  EXPECT_EQ(text, u"-1,234,567.12");
  locale.FormatAmount(text, 0.5, nullptr);
  EXPECT_EQ(text, u"0.50");
  locale.FormatAmount(text, 1e16, nullptr);
  EXPECT_EQ(text, u"#Overflow");
}

TEST(FixedLocaleInfo, ParsesNumbersMoneyAndPercent) {
  CFixedLocaleInfo locale;
  double v = 0;
  ASSERT_TRUE(locale.ParseAmount(u" 1,234.5 ", v, nullptr));
  EXPECT_EQ(v, 1234.5);
  ASSERT_TRUE(locale.ParseAmount(u"(12)", v, nullptr));
  EXPECT_EQ(v, -12);
  for (const char16_t* bad : {u"", u"abc", u"1.2.3", u",5", u"12e3", u"--1"}) EXPECT_FALSE(locale.ParseAmount(bad, v, nullptr));
  CY cy = 0;
  ASSERT_TRUE(locale.ParseMoney(u"-$12.3456", cy, nullptr));
  EXPECT_EQ(cy, -123456);
  cy = 5;
  EXPECT_FALSE(locale.ParseMoney(u"99999999999999999999", cy, nullptr));
  EXPECT_EQ(cy, 5);
  EXPECT_FALSE(locale.ParsePercent(u"50", cy));
  ASSERT_TRUE(locale.ParsePercent(u"50 %", cy));
  EXPECT_EQ(cy, 500000);
}

TEST(FixedLocaleInfo, NamesAndSpecialTexts) {
  CFixedLocaleInfo locale;
  std::u16string text;
  locale.FormatName(text, u"John  Paul Smith Jr", 15);
  EXPECT_EQ(text, u"Smith, John Paul Jr");
  locale.FormatName(text, u"Smith, John", 1);
  EXPECT_EQ(text, u"John Smith");
  locale.FormatName(text, u"  as   typed ", 0);
  EXPECT_EQ(text, u"  as   typed ");
  EXPECT_EQ(locale.CompareNames(u"Smith, John", u"John Smith"), 0);
  EXPECT_LT(locale.CompareNames(u"Ann Adams", u"Bob Brown"), 0);
  struct Case {
    const char16_t* value;
    int schema;
    const char16_t* expected;
  } cases[] = {
      {u"1234", 2, u"01234"},           {u"12-34", 2, u"12-34"},           {u"123456789", 3, u"12345-6789"},
      {u"5551234", 4, u"555-1234"},     {u"2125551234", 4, u"(212) 555-1234"}, {u"123456789", 5, u"123-45-6789"},
      {u"1234567890", 5, u"1234567890"}, {u"12345", 1, u"12345"},
  };
  for (const Case& c : cases) {
    locale.FormatText(text, c.value, c.schema);
    EXPECT_EQ(text, c.expected) << c.schema;
  }
}

TEST(FixedLocaleInfo, PictureReferencesAndLocaleValues) {
  CFixedLocaleInfo locale;
  std::u16string where;
  EXPECT_EQ(locale.ParsePicture(u"", where), 0);
  EXPECT_EQ(locale.ParsePicture(u"file:///tmp/a.png", where), 1);
  EXPECT_EQ(where, u"/tmp/a.png");
  EXPECT_EQ(locale.ParsePicture(u"https://example.org/a.png", where), 2);
  EXPECT_EQ(locale.ParsePicture(u"C:\\pics\\a.png", where), 1);
  std::u16string value;
  EXPECT_TRUE(locale.LocaleInfo(value, 0x0D));
  EXPECT_EQ(value, u"1");
  EXPECT_FALSE(locale.LocaleInfo(value, 0x7777));
}
