// Amounts, money and percentages read under the en-US and de-DE locale services and under styles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/NumberParsers.h"

namespace {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

struct Case {
  const char16_t* text;
  int code;
  double value;  // the value the parse writes; -7 marks "left alone"
};

template <class Parser>
void ExpectCases(Parser& parser, bool anyFormat, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    double value = -7;
    const int code = anyFormat ? parser.ParseAnyFmt(c.text, value) : parser.Parse(c.text, value);
    EXPECT_EQ(code, c.code) << Narrow(c.text);
    EXPECT_DOUBLE_EQ(value, c.value) << Narrow(c.text);
  }
}

const int kPlain = CZTParser::Read | CZTParser::Integral;  // 36
const int kBefore = CZTParser::SymbolBefore;

}  // namespace

TEST(NumberParsersTest, AmountsReadDigitsSeparatorsAndExponents) {
  CFixedLocaleInfo american;
  CZTAmountParser parser;
  parser.Init(american);
  ExpectCases(parser, true,
              {
                  {u"", kPlain, 0},
                  {u"000", kPlain, 0},
                  {u"1,2,3", kPlain | CZTParser::Thousands, 123},
                  {u"1.2.3", 1, -7},
                  {u" 12", 1, -7},
                  {u"12 ", 1, -7},
                  {u"- 12", kPlain, -12},
                  {u"12.50", 4, 12.5},
                  {u"12.00", kPlain, 12},
                  {u"0.0", kPlain, 0},
                  {u"(1.1)", 4, -1.1},
                  {u"1.1 -", 4, -1.1},
                  {u"1.5E+3", 4, 1500},
                  {u"1.5e-2", 4, 0.015},
                  {u"1.5E3", 1, -7},
                  {u"15E+3", 1, -7},
                  {u"1.5E+3E+1", 1, -7},
                  {u"1234567890123456789012", kPlain, 1234567890123456789000.0},
                  {u"1.0000000000000000000009", kPlain, 1},  // digits past the 19th are dropped
                  {u"12a", 1, -7},
              });
  double zero = 1;
  EXPECT_EQ(parser.ParseAnyFmt(u"-", zero), kPlain);  // a lone sign is negative zero
  EXPECT_TRUE(std::signbit(zero));
  // Parse takes only the locale's own negative form (en-US: a leading sign).
  ExpectCases(parser, false, {{u"-12", kPlain, -12}, {u"(12)", 1, -7}, {u"12-", 1, -7}});
  double value = 0;
  EXPECT_EQ(parser.Parse("1,234.5", value), 4 | CZTParser::Thousands);  // 8-bit text
  EXPECT_DOUBLE_EQ(value, 1234.5);
}

TEST(NumberParsersTest, SeparatorsWithAnEOrACapSwitchExponentsOff) {
  CFixedLocaleInfo american;
  CZTAmountParser parser;
  parser.Init(american);
  EXPECT_TRUE(parser.IsExponentSymbolValid());
  parser.SetThousand(u"e");
  parser.SetThousand(u",");
  EXPECT_FALSE(parser.IsExponentSymbolValid());  // for good
  ExpectCases(parser, true, {{u"1.5E+3", 1, -7}});
  parser.SetDecimal(u"abcd");
  EXPECT_EQ(std::u16string(parser.GetDecimal()), u"abc");
}

TEST(NumberParsersTest, MoneyAndPercentFormsInEnUs) {
  CFixedLocaleInfo american;
  CZTMoneyParser money;
  money.Init(american);
  EXPECT_EQ(std::u16string(money.GetMoneySymbol()), u"$");
  ExpectCases(money, true,
              {
                  {u"($1.50)", 4 | kBefore, -1.5},
                  {u"-$1.50", 4 | kBefore, -1.5},
                  {u"1.50 $-", 4, -1.5},
                  {u"$ 1.50", 4 | kBefore, 1.5},
                  {u"$1,000", kPlain | kBefore | CZTParser::Thousands, 1000},
                  {u"1.50", 1, -7},
                  {u"$922337203685478", CZTParser::OutOfRange, -7},
                  {u"-$922337203685478", CZTParser::OutOfRange, -7},
              });
  ExpectCases(money, false, {{u"($2)", kPlain | kBefore, -2}, {u"$2", kPlain | kBefore, 2}, {u"-$2", 1, -7}});

  CZTPercentParser percent;
  percent.Init(american);
  ExpectCases(percent, true, {{u"50%", kPlain, 50}, {u"-50 %", kPlain, -50}, {u"50", 1, -7}});
}

TEST(NumberParsersTest, MoneyAsCurrencyTruncatesAndNeverOverflows) {
  CFixedLocaleInfo american;
  CZTMoneyParser money;
  money.Init(american);
  struct CyCase {
    const char16_t* text;
    int code;
    CY value;
  };
  const CyCase cases[] = {
      {u"$1.50", 4 | kBefore, 15000},
      {u"$0.00019", 4 | kBefore, 1},
      {u"($0.00019)", 4 | kBefore, -1},
      {u"$1,000,000.5", 4 | kBefore | CZTParser::Thousands, 10000005000},
      {u"$9.3E+14", CZTParser::OutOfRange, -7},
      {u"$", kPlain, 0},  // the symbol-after form is tried first
  };
  for (const CyCase& c : cases) {
    CY value = -7;
    EXPECT_EQ(money.ParseAnyFmt(c.text, value), c.code) << Narrow(c.text);
    EXPECT_EQ(value, c.value) << Narrow(c.text);
  }
}

TEST(NumberParsersTest, GermanLocaleGivesItsSeparatorsAndForms) {
  CIcuLocaleInfo german("de-DE");
  CZTAmountParser amount;
  amount.Init(german);
  ExpectCases(amount, false, {{u"-1.234,5", 4 | CZTParser::Thousands, -1234.5}, {u"1,25", 4, 1.25}});
  CZTMoneyParser money;
  money.Init(german);
  // Money is written "1.234,56 €" and "-1.234,56 €".
  ExpectCases(money, false,
              {{u"1.234,56 €", 4 | CZTParser::Thousands, 1234.56}, {u"-1,5 €", 4, -1.5}, {u"€1", 1, -7}});
  CZTPercentParser percent;
  percent.Init(german);
  ExpectCases(percent, true, {{u"12,5 %", 4, 12.5}, {u"-3%", kPlain, -3}});
}

TEST(NumberParsersTest, StylesOverrideTheLocaleWhereTheySetAField) {
  CFixedLocaleInfo american;
  CAmountStyle amountStyle(CAmountStyle::M_DECIMAL_SEP | CAmountStyle::M_THOUSAND_SEP | CAmountStyle::M_NEGATIVE_ORDER);
  amountStyle.SetDecimalSep(u",");
  amountStyle.SetThousandSep(u".");
  amountStyle.negativeOrder = 3;  // 1.1-
  CZTAmountParser amount;
  amount.Init(amountStyle, american);
  ExpectCases(amount, false, {{u"1.000,5-", 4 | CZTParser::Thousands, -1000.5}, {u"-1", 1, -7}});

  CMoneyStyle moneyStyle(CMoneyStyle::M_CURRENCY_SYMBOL | CMoneyStyle::M_NEGATIVE_ORDER | CMoneyStyle::M_POSITIVE_ORDER);
  moneyStyle.SetCurrencySymbol(u"EUR");
  moneyStyle.negativeOrder = 5;  // -1.1$
  moneyStyle.positiveOrder = 3;  // 1.1 $
  CZTMoneyParser money;
  money.Init(moneyStyle, american);
  EXPECT_EQ(std::u16string(money.GetMoneySymbol()), u"EUR");
  ExpectCases(money, false, {{u"12.50 EUR", 4, 12.5}, {u"-12.50EUR", 4, -12.5}, {u"$12.50", 1, -7}});
}

TEST(NumberParsersTest, UninitialisedNullAndCopiedParsers) {
  CZTAmountParser amount;
  CZTMoneyParser money;
  double value = -7;
  EXPECT_EQ(amount.ParseAnyFmt(u"1", value), CZTParser::NotInitialised);
  EXPECT_EQ(money.Parse(u"$1", value), CZTParser::NotInitialised);
  CFixedLocaleInfo american;
  money.Init(american);
  EXPECT_EQ(money.Parse(static_cast<const WCHAR*>(nullptr), value), CZTParser::Invalid);
  EXPECT_EQ(value, -7);
  // A copy keeps working after its original is gone.
  auto original = std::make_unique<CZTMoneyParser>(money);
  CZTMoneyParser copy(*original);
  CZTMoneyParser assigned;
  assigned = *original;
  original.reset();
  ExpectCases(copy, true, {{u"($3)", kPlain | kBefore, -3}});
  ExpectCases(assigned, true, {{u"3 $-", kPlain, -3}});
  EXPECT_TRUE(CZTParser::Success(CZTParser::Thousands));
  EXPECT_TRUE(CZTParser::Failure(CZTParser::OutOfRange));
}
