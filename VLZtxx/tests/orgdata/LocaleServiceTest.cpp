// The locale service: dates, special texts, names, amounts and money written and read, with the
// user's and the system's locale.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/CLocaleService.h"
#include "platform/OleDate.h"

namespace {

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  COleDateParts parts;
  parts.year = year, parts.month = month, parts.day = day;
  parts.hour = hour, parts.minute = minute, parts.second = second;
  return PartsToOleDate(parts);
}

constexpr CY kOverflowMarker = std::numeric_limits<CY>::min();

class LocaleServiceTest : public ::testing::Test {
protected:
  CFixedLocaleInfo american;
  CLocaleService locale{american, american};
};

TEST_F(LocaleServiceTest, DatesFollowTheirPicturesAndTheTwoDigitYearWindow) {
  struct Case {
    const char16_t* format;
    double date;
    const char16_t* text;
  } cases[] = {
      {u"dd/MM/yyyy", Date(2003, 2, 1), u"01/02/2003"},
      {u"d.M.yy", Date(1950, 3, 4), u"4.3.50"},
      {u"d.M.yy", Date(1920, 3, 4), u"4.3.1920"},
      {u"d.M.yy", Date(2030, 3, 4), u"4.3.2030"},
      {u"d.M.yy", Date(2029, 3, 4), u"4.3.29"},
      {u"", Date(2003, 2, 1), u"2/1/2003"},
      {u"%x", Date(2003, 2, 1), u"2/1/2003"},
      {u"%d %B %Y", Date(2003, 2, 1), u"01 February 2003"},
      {u"MMMM d, yyyy\nHH:mm", Date(2003, 2, 1, 14, 5), u"February 1, 2003 14:05"},
      {u"\nh:mm:ss", Date(2003, 2, 1, 14, 5, 9), u"2:05:09"},
      {u"MMM d\nhh:mm", Date(2003, 2, 1, 9, 5), u"Feb 1 09:05"},
      {u"dddd, MMMM d, yyyy", Date(2003, 2, 3), u"Monday, February 3, 2003"},
      {u"ddd dd", Date(2003, 2, 3), u"Mon 03"},
  };
  for (const Case& c : cases) {
    std::u16string text;
    locale.FormatDate(text, c.date, c.format, nullptr);
    EXPECT_EQ(text, c.text) << Narrow(c.format);
  }
}

TEST_F(LocaleServiceTest, SpecialTextsAreReformattedOnlyWhenTheyHoldDigitsAndBlanks) {
  struct Case {
    const char16_t* value;
    int schema;
    const char16_t* text;
  } cases[] = {
      {u"123456789", 5, u"123-45-6789"},
      {u"1234", 2, u"01234"},
      {u"12-34", 2, u"12-34"},
      {u"123 456 789", 3, u"12345-6789"},
      {u"1234", 3, u"00000-1234"},
      {u"1234567", 4, u"123-4567"},
      {u"1234567890", 4, u"(123)456-7890"},
      {u"1234", 4, u"1234"},
      {u"12345678901234567890", 4, u"####################"},
      {u"12 34", 13, u"1234"},
      {u"12 34", 1, u"12 34"},
      {u"   ", 2, u"   "},
      {u"1234\t5", 3, u"00001234\t5"},
  };
  for (const Case& c : cases) {
    std::u16string text;
    locale.FormatText(text, c.value, c.schema);
    EXPECT_EQ(text, c.text) << Narrow(c.value) << " schema " << c.schema;
  }
  std::u16string text = u"x";
  locale.FormatText(text, nullptr, 2);
  EXPECT_EQ(text, u"");
}

TEST_F(LocaleServiceTest, NamesAreTidiedAndFormattedAndCompareInTheirCommaForm) {
  std::u16string text;
  locale.FormatName(text, u"  John\tPaul  Smith Jr ", 15);
  EXPECT_EQ(text, u"Smith, John Paul Jr");
  locale.FormatName(text, u"  John  Smith ", 0);
  EXPECT_EQ(text, u"  John  Smith ");
  locale.FormatName(text, u"John Smith", 63);
  EXPECT_EQ(text, u"John Smith");
  locale.FormatName(text, nullptr, 15);
  EXPECT_EQ(text, u"");
  EXPECT_GT(locale.CompareNames(u"John Smith", u"Adam Smith"), 0);
  EXPECT_LT(locale.CompareNames(u"Zoe Adams", u"Adam Smith"), 0);
  EXPECT_EQ(locale.CompareNames(u"Smith, John", u"John  Smith"), 0);
}

TEST_F(LocaleServiceTest, AmountsAndMoneyFollowTheirStyleOverTheLocale) {
  auto amount = [](LONG members, auto fill) {
    CAmountStyle style(members);
    fill(style);
    return style;
  };
  CAmountStyle strip = amount(CAmountStyle::M_TRAILING_ZEROS | CAmountStyle::M_DECIMAL_SEP | CAmountStyle::M_NUM_DIGITS,
                              [](CAmountStyle& s) { s.trailingZeros = 2, s.numDigits = 3, s.SetDecimalSep(u"."); });
  CAmountStyle padded = amount(CAmountStyle::M_NO_LEADING_ZERO | CAmountStyle::M_NUM_DIGITS, [](CAmountStyle& s) { s.noLeadingZero = 5, s.numDigits = 0; });
  CAmountStyle paddedFraction = amount(CAmountStyle::M_NO_LEADING_ZERO, [](CAmountStyle& s) { s.noLeadingZero = 5; });
  CAmountStyle noZero = amount(CAmountStyle::M_NO_LEADING_ZERO, [](CAmountStyle& s) { s.noLeadingZero = -1; });
  CAmountStyle indian = amount(CAmountStyle::M_GROUPING | CAmountStyle::M_NUM_DIGITS, [](CAmountStyle& s) { s.grouping = 32, s.numDigits = 0; });
  CAmountStyle trailing = amount(CAmountStyle::M_NEGATIVE_ORDER, [](CAmountStyle& s) { s.negativeOrder = 4; });
  CAmountStyle broken = amount(CAmountStyle::M_NEGATIVE_ORDER, [](CAmountStyle& s) { s.negativeOrder = 9; });
  struct AmountCase {
    double value;
    CAmountStyle* style;
    const char16_t* text;
  } amounts[] = {
      {1e16, nullptr, u"#Overflow"},
      {-1e16, &strip, u"#Overflow"},
      {12.5, &strip, u"12.5"},
      {12, &strip, u"12"},
      {42, &padded, u"00042"},
      {-42, &padded, u"-00042"},
      // The fraction the style asks for stays after the padded integer part.
      {42.5, &paddedFraction, u"00042.50"},
      {0.5, &noZero, u".50"},
      {1234567, &indian, u"12,34,567"},
      {-1234.5, nullptr, u"-1,234.50"},
      {-1234.5, &trailing, u"1,234.50 -"},
      {-0.001, nullptr, u"0.00"},
      {0.125, nullptr, u"0.13"},
      {-1234.5, &broken, u"-1,234.50"},  // an order outside the table: the locale's own format
  };
  for (const AmountCase& c : amounts) {
    std::u16string text;
    locale.FormatAmount(text, c.value, c.style);
    EXPECT_EQ(text, c.text) << c.value;
  }

  CMoneyStyle euro(CMoneyStyle::M_CURRENCY_SYMBOL | CMoneyStyle::M_POSITIVE_ORDER | CMoneyStyle::M_NEGATIVE_ORDER |
                   CMoneyStyle::M_DECIMAL_SEP | CMoneyStyle::M_THOUSAND_SEP);
  euro.SetCurrencySymbol(u"\u20AC");
  euro.positiveOrder = 3, euro.negativeOrder = 8;
  euro.SetDecimalSep(u","), euro.SetThousandSep(u".");
  struct MoneyCase {
    CY value;
    CMoneyStyle* style;
    const char16_t* text;
  } money[] = {
      {12345000, nullptr, u"$1,234.50"},
      {-12345000, nullptr, u"($1,234.50)"},
      {12345000, &euro, u"1.234,50 \u20AC"},
      {-12345000, &euro, u"-1.234,50 \u20AC"},
      {kOverflowMarker, &euro, u"#Overflow"},
  };
  for (const MoneyCase& c : money) {
    std::u16string text;
    locale.FormatMoney(text, c.value, c.style);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

TEST_F(LocaleServiceTest, NumbersAreReadInAnyFormOfTheUsersOrTheSystemsLocale) {
  CIcuLocaleInfo german("de-DE");
  CLocaleService local(german, american);
  struct Case {
    const char16_t* text;
    bool read;
    CY value;
  } cases[] = {
      {u"1.234,50 \u20AC", true, 12345000},
      {u"  1.234,50  ", true, 12345000},
      {u"$1,234.50", true, 12345000},  // the dollar symbol under the German settings
      {u"1,234.50", true, 12345000},   // the system's form alone
      {u"-12,5", true, -125000},
      {u"12,5 %", true, 125000},
      {u"1.000.000.000.000.000", true, kOverflowMarker},
      {u"123.456.789.012", true, 1234567890120000},
      {u"zw\u00F6lf", false, -7},
      {u"", true, 0},  // the amount parser reads an empty text as 0
  };
  for (const Case& c : cases) {
    CY value = -7;
    EXPECT_EQ(local.ParseMoney(c.text, value, nullptr), c.read) << Narrow(c.text);
    EXPECT_EQ(value, c.value) << Narrow(c.text);
  }
  // A style's own form first; what it cannot read goes to the fallback.
  CMoneyStyle pounds(CMoneyStyle::M_CURRENCY_SYMBOL);
  pounds.SetCurrencySymbol(u"\u00A3");
  CY value = 0;
  EXPECT_TRUE(local.ParseMoney(u"\u00A3 7,25", value, &pounds));
  EXPECT_EQ(value, 72500);
  EXPECT_TRUE(local.ParseMoney(u"7,25 \u20AC", value, &pounds));
  EXPECT_EQ(value, 72500);
  double amount = 0;
  CAmountStyle plain;
  EXPECT_TRUE(local.ParseAmount(u"1.234,5", amount, &plain));
  EXPECT_DOUBLE_EQ(amount, 1234.5);
  EXPECT_TRUE(local.ParseAmount(u"1,234.5 $", amount, nullptr));
  EXPECT_DOUBLE_EQ(amount, 1234.5);
}

// The service without a host locale keeps its readers between readings; a reading under another
// locale in between leaves them as they were.
TEST_F(LocaleServiceTest, TheDefaultServiceReadsNumbersAsTheFixedLocaleDoesBetweenOtherLocales) {
  CIcuLocaleInfo german("de-DE");
  CLocaleService byDefault, local(german, german);
  for (const char16_t* text : {u"$1,234.50", u"1.234,50 \u20AC", u"(12.5)", u"12.5 %", u"1,234.5", u"zw\u00F6lf"}) {
    for (int round = 0; round < 2; ++round) {
      CY expected = -7, value = -7, other = -7;
      const bool read = locale.ParseMoney(text, expected, nullptr);
      EXPECT_EQ(byDefault.ParseMoney(text, value, nullptr), read) << Narrow(text);
      EXPECT_EQ(value, expected) << Narrow(text);
      local.ParseMoney(text, other, nullptr);
    }
  }
  CY value = 0;
  EXPECT_TRUE(local.ParseMoney(u"1.234,50 \u20AC", value, nullptr));
  EXPECT_EQ(value, 12345000);
  EXPECT_TRUE(byDefault.ParseMoney(u"1,234.50", value, nullptr));
  EXPECT_EQ(value, 12345000);
}

TEST_F(LocaleServiceTest, PercentsNeedTheirSignAndDatesTheirDayMonthAndYear) {
  CY value = -7;
  EXPECT_FALSE(locale.ParsePercent(u"50", value));
  EXPECT_EQ(value, -7);
  EXPECT_TRUE(locale.ParsePercent(u"50 %", value));
  EXPECT_EQ(value, 500000);
  EXPECT_TRUE(locale.ParsePercent(u" 12.5%  ", value));
  EXPECT_EQ(value, 125000);
  EXPECT_FALSE(locale.ParsePercent(u"x%", value));

  double date = -7;
  EXPECT_FALSE(locale.ParseDate(u"12 a", date));
  EXPECT_FALSE(locale.ParseDate(u"", date));
  EXPECT_EQ(date, -7);
  EXPECT_TRUE(locale.ParseDate(u"1.2.2003", date));  // month first in en-US
  EXPECT_EQ(date, Date(2003, 1, 2));
  CIcuLocaleInfo german("de-DE");
  CLocaleService local(german, american);
  EXPECT_TRUE(local.ParseDate(u"1.2.2003", date));  // day first in de-DE
  EXPECT_EQ(date, Date(2003, 2, 1));
}

}  // namespace
