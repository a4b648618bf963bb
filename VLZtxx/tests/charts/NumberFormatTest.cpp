// Amount and money records: their stored forms across file versions and the defaults that come
// from the user's locale.
#include <gtest/gtest.h>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "charts/formats/CAmountFmt0.h"
#include "charts/formats/CMoneyFmt0.h"
#include "charts/formats/LocaleCodes.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;
namespace loc = vlx::locale;

namespace {

class NumberFormatTest : public ::testing::Test {
protected:
  static XPtr<XPropT<CAmountStyle>> Amount(int16_t leadingZero) {
    auto amount = Prop<CAmountStyle>(0x7F);
    amount->grouping = 3;
    amount->SetThousandSep(u",");
    amount->SetDecimalSep(u".");
    amount->numDigits = 2;
    amount->trailingZeros = 2;
    amount->noLeadingZero = leadingZero;
    return amount;
  }
  int16_t LeadingZeroAfter(int16_t setting, std::optional<DWORD> version) {
    XDataUnknown* record = project->GetCached(Amount(setting).get(), vlx::kAmountFmtClass);
    XPtr<XDataUnknown> back = Replayed(project, vlx::kAmountFmtClass, Written(record, version));
    auto amount = Prop<CAmountStyle>(0x7F);
    Fill(back.get(), amount.get());
    EXPECT_EQ(amount->trailingZeros, 2);
    return amount->noLeadingZero;
  }
  template <class Style, class Record>
  XPtr<XPropT<Style>> Defaults(LONG members) {
    XPtr<Record> record(new Record(project.get(), &host));
    auto style = Prop<Style>(members);
    Fill(record.get(), style.get());
    return style;
  }

  CLocaleHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(NumberFormatTest, LeadingZeroSettingAcrossFileVersions) {
  struct Case {
    int16_t setting;
    std::optional<DWORD> version;
    int16_t back;
  } const cases[] = {{-1, 0x600F2, -1}, {-1, std::nullopt, -1}, {0, 0x600F2, 0},
                     {2, 0x600F2, -1},  {2, std::nullopt, 2},   {2, 0x700F2, 2}};
  for (const Case& c : cases) EXPECT_EQ(LeadingZeroAfter(c.setting, c.version), c.back) << c.setting;

  XDataUnknown* record = project->GetCached(Amount(-1).get(), vlx::kAmountFmtClass);
  const CRecordingWriter written = Written(record);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x62, 0x12, 0x23, 0x32, 0x43, 0x52, -1}));  // -1 only as bit 0
  EXPECT_EQ(written.As<uint16_t>(0x62), 4 | 1);
  EXPECT_EQ(written.values[2].length, 4);
  EXPECT_EQ(Written(project->GetCached(Amount(2).get(), vlx::kAmountFmtClass)).Ids(),
            (std::vector<LONG>{0x62, 0x12, 0x23, 0x32, 0x43, 0x52, 0x72, -1}));
}

TEST_F(NumberFormatTest, MoneyWritesItsSymbolAndOrders) {
  auto money = Prop<CMoneyStyle>(0x1FF);
  money->SetCurrencySymbol(u"EUR");
  money->positiveOrder = 3;
  money->noLeadingZero = 4;
  XDataUnknown* record = project->GetCached(money.get(), vlx::kMoneyFmtClass);
  EXPECT_EQ(record, project->GetCached(money.get(), vlx::kMoneyFmtClass));
  const CRecordingWriter written = Written(record);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x82, 0x12, 0x23, 0x32, 0x43, 0x52, 0x62, 0x73, 0x92, -1}));
  EXPECT_EQ(written.values[7].length, 6);
  EXPECT_EQ(Written(record, 0x600F2).Ids().size(), 9u);

  // A stored symbol of six characters is read whole; a longer separator is cut and terminated.
  CRecordingWriter stored;
  stored.VisitValue(0x73, u"ABCDEF", 6);
  stored.VisitValue(0x23, u"'''''", 5);
  XPtr<XDataUnknown> back = Replayed(project, vlx::kMoneyFmtClass, stored);
  auto read = Prop<CMoneyStyle>(0x1FF);
  Fill(back.get(), read.get());
  EXPECT_EQ(std::u16string(FixedTextView(read->currencySymbol)), u"ABCDEF");
  EXPECT_EQ(std::u16string(FixedTextView(read->thousandSep)), u"'''");
}

TEST_F(NumberFormatTest, DefaultsFollowTheLocale) {
  host.locale.texts = {{loc::kThousand, u"abcd"}, {loc::kLeadingZero, u"0"}, {loc::kCurrency, u"12345678"},
                       {loc::kGrouping, u"3;2;0"}, {loc::kNegativeCurrency, u"8"}};
  auto amount = Defaults<CAmountStyle, vlx::CAmountFmt0>(0x7F);
  EXPECT_EQ(std::u16string(FixedTextView(amount->thousandSep)), u"abc");
  EXPECT_EQ(amount->grouping, 3);
  EXPECT_EQ(amount->noLeadingZero, 0);
  EXPECT_EQ(amount->numDigits, 0);
  auto money = Defaults<CMoneyStyle, vlx::CMoneyFmt0>(0x1FF);
  EXPECT_EQ(std::u16string(FixedTextView(money->currencySymbol)), u"12345");
  EXPECT_EQ(money->noLeadingZero, 0);
  EXPECT_EQ(money->negativeOrder, 8);
  EXPECT_EQ(money->numDigits, 2);

  host.locale.texts = {{loc::kLeadingZero, u"1"}};
  EXPECT_EQ((Defaults<CAmountStyle, vlx::CAmountFmt0>(0x10)->noLeadingZero), -1);
  EXPECT_EQ((Defaults<CMoneyStyle, vlx::CMoneyFmt0>(0x10)->noLeadingZero), -1);

  host.locale.texts = {{loc::kLeadingZero, u""}, {loc::kCurrency, u""}};  // the locale gives nothing
  EXPECT_EQ((Defaults<CAmountStyle, vlx::CAmountFmt0>(0x10)->noLeadingZero), 0);
  auto plain = Defaults<CMoneyStyle, vlx::CMoneyFmt0>(0x1FF);
  EXPECT_EQ(plain->noLeadingZero, -1);
  EXPECT_EQ(std::u16string(FixedTextView(plain->currencySymbol)), u"$");
}
