// The number formats of a column's first rows reduced to samples and turned into its field type.
#include <gtest/gtest.h>

#include <string>

#include "CDataReciever.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "XlBridge/NumberFormat.h"
#include "WorkbookFixture.h"
#include "vlx/XChFieldDef.h"

namespace {

TEST(XlsFormatSampleTest, FormatsReduceToParserSamples) {
  struct Case {
    const char16_t* format;
    const char* sample;
    const char* symbol;
  };
  const Case cases[] = {
      {u"[$\u20AC-407]#,##0.00", "\u20AC0000.00", "\u20AC"},
      {u"#,##0.00 [$\u20AC-407];[Red]-#,##0.00 [$\u20AC-407]", "0000.00 \u20AC", "\u20AC"},
      {u"[$EURO_LONG-407]0", "EURO_0", "EURO_"},
      {u"[Red]0.00", "0.00", ""},
      {u"[$$]0", "0", ""},
      {u"#,##0", "0000", ""},
      {u"0.00_);(0.00)", "0.00", ""},
      {u"\"Fee\" 0", " 0", ""},
      {u"* #,##0", " 0000", ""},
      {u"0%", "0%", ""},
  };
  for (const Case& c : cases) {
    std::u16string symbol;
    EXPECT_EQ(ToUtf8(xls::CNumberFormat::ParserSample(c.format, symbol)), c.sample) << ToUtf8(c.format);
    EXPECT_EQ(ToUtf8(symbol), c.symbol) << ToUtf8(c.format);
  }
}

struct XlsColumnTypesTest : WorkbookFixture {};

TEST_F(XlsColumnTypesTest, MostSamplesOfOneKindTypeTheColumn) {
  struct Case {
    const char16_t* format;
    int32_t schema;
    std::u16string symbol;
  };
  const Case cases[] = {
      {u"00000", efsZipCode, u""},
      {u"00000-0000", efsZipCode4, u""},
      {u"[<=9999999]###-####;(###) ###-####", efsPhone, u""},
      {u"000-00-0000", efsSSN, u""},
      {u"$#,##0.00", efsMoney, u"$"},
      {u"#,##0.00 [$\u20AC-407]", efsMoney, u"\u20AC"},
      {u"0.00%", efsPercentage, u""},
      {u"#,##0", efsGeneral, u""},
      {u"[Red]0.00", efsGeneral, u""},
      {u"m/d/yyyy", efsGeneral, u""},
  };
  for (const Case& c : cases) {
    Fresh();
    manager->PutParamLong(1162, 1, -1);
    CXlsSource source(manager.get());
    CDataReciever builder(manager.get(), &source, nullptr);
    ASSERT_TRUE(builder.BeginSheet(21, 2, 1, u"Sheet"));
    // The header's General format counts in the total: 20 of 21 samples pass.
    builder.AddFormatSample(0, u"General");
    for (int row = 1; row < 21; ++row) builder.AddFormatSample(0, c.format);
    builder.ApplyColumnTypes();
    XPtr<XChFieldDef> field;
    ASSERT_TRUE(project->GetFieldDef(1, &field));
    EXPECT_EQ(field->GetSchema(), c.schema) << Narrow(CString(c.format));
    CMoneyStyle money;
    if (!c.symbol.empty() && field->GetMoneyStyle(money))
      EXPECT_EQ(std::u16string(money.currencySymbol), c.symbol) << Narrow(CString(c.format));
    ASSERT_TRUE(project->GetFieldDef(2, &field));
    EXPECT_EQ(field->GetSchema(), efsGeneral) << "a column without samples stays General";
  }
}

}  // namespace
