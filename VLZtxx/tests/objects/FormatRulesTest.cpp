// The trailing-zero rule of number and money formats and the date pattern language.
#include <gtest/gtest.h>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "objects/records/CTrailingZeros.h"

namespace {

TEST(TrailingZeros, ModesWorkOnTheDigitsBetweenSignsAndSymbols) {
  struct Case {
    const char16_t* text;
    int16_t mode;
    const char16_t* separator;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"2.50", 1, u".", u"2.5"},         {u"2.00", 1, u".", u"2.0"},     {u"2.50", 2, u".", u"2.5"},
      {u"2.00", 2, u".", u"2"},           {u"0.300", 0, u".", u"0.300"},  {u"($1,200.500)", 2, u".", u"($1,200.5)"},
      {u"-1.000 $", 2, u".", u"-1 $"},    {u".000", 2, u".", u"0"},       {u".000", 1, u".", u".0"},
      {u"1 200,50 €", 1, u",", u"1 200,5 €"}, {u"1200", 2, u".", u"1200"}, {u"1.50", 2, u"0", u"1.50"},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    CTrailingZeros::Apply(text, c.mode, c.separator);
    EXPECT_EQ(text, c.expected) << static_cast<int>(c.mode);
  }
}

TEST(TrailingZeros, RecordsApplyTheRuleOnlyWithModeSeparatorAndDigitsSet) {
  CMoneyStyle money;
  money.trailingZeros = CTrailingZeros::kStrip;
  money.SetDecimalSep(u".");
  money.numDigits = 2;
  money.members = CMoneyStyle::M_TRAILING_ZEROS | CMoneyStyle::M_DECIMAL_SEP | CMoneyStyle::M_NUM_DIGITS;
  std::u16string text = u"$2.00";
  CTrailingZeros::Apply(text, money);
  EXPECT_EQ(text, u"$2");

  CAmountStyle amount;
  amount.trailingZeros = CTrailingZeros::kStrip;
  amount.SetDecimalSep(u".");
  amount.members = CAmountStyle::M_TRAILING_ZEROS | CAmountStyle::M_DECIMAL_SEP;  // no digit count
  text = u"2.00";
  CTrailingZeros::Apply(text, amount);
  EXPECT_EQ(text, u"2.00");
}

TEST(DateTimePattern, TokensBecomeWindowsPicturesAndEmptyPartsTheLocales) {
  CFixedLocaleInfo locale;
  struct Case {
    const char16_t* pattern;
    const char16_t* date;
    const char16_t* time;
  };
  const Case cases[] = {
      {u"%#d.%#m.%Y\n%H:%M", u"d.M.yyyy", u"HH:mm"},
      {u"%x", u"M/d/yyyy", u""},
      {u"", u"M/d/yyyy", u""},
      {u"%B %d, %y\n%X", u"MMMM dd, yy", u"h:mm:ss tt"},
      {u"%b %#y\n%#I:%#M:%#S %p", u"MMM y", u"h:m:s tt"},
  };
  for (const Case& c : cases) {
    CDateTimeStyle style;
    style.dateTimeFormat.SetString(c.pattern);
    std::u16string date, time;
    style.GetPictures(locale, date, time);
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(time, c.time);
  }
}

TEST(PictureFit, TheSmallerRatioScalesAndTheAlignmentPlaces) {
  const CDoubleRect area{1, 1, 3, 2};  // 2 x 1 inches
  struct Case {
    double width, height;
    int align;  // -1: no style
    CDoubleRect expected;
  };
  const Case cases[] = {
      {200, 100, 0, {1, 1, 3, 2}},       // equal ratios fill the area
      {100, 100, 0, {1, 1, 2, 2}},       // as high as the area, at the left
      {100, 100, 2, {2, 1, 3, 2}},       // at the right
      {100, 100, 6, {1.5, 1, 2.5, 2}},   // centred
      {100, 100, -1, {1.5, 1, 2.5, 2}},  // no style: centred
      {400, 100, 8, {1, 1.5, 3, 2}},     // as wide as the area, at the bottom
      {400, 100, 24, {1, 1.25, 3, 1.75}},
      {400, 100, 16, {1, 1, 3, 1.5}},    // another value of the group: the top
  };
  for (const Case& c : cases) {
    CZtImageStyle style;
    style.align = static_cast<BYTE>(c.align);
    const CDoubleRect got = CZtImageStyle::Fit(area, c.width, c.height, c.align < 0 ? nullptr : &style);
    EXPECT_DOUBLE_EQ(got.left, c.expected.left) << c.width << " " << c.align;
    EXPECT_DOUBLE_EQ(got.top, c.expected.top) << c.width << " " << c.align;
    EXPECT_DOUBLE_EQ(got.right, c.expected.right) << c.width << " " << c.align;
    EXPECT_DOUBLE_EQ(got.bottom, c.expected.bottom) << c.width << " " << c.align;
  }
}

}  // namespace
