// The number, money and percentage format dialog over real format properties: the typed
// separators and symbols it refuses and why, the custom format's hold on the digit controls,
// the money symbols the locales add, and what a percentage field's dialog keeps.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "platform/FixedText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBarKit.h"
#include "sheets/CXAmountPg.h"

namespace {

using AmountProp = CPropT<CAmountStyle, XP_AMOUNT>;
using MoneyProp = CPropT<CMoneyStyle, XP_MONEY>;
using A = CXAmountPg;

class CCurrencyLocale : public CFixedLocaleInfo {
public:
  explicit CCurrencyLocale(std::u16string symbol) : m_symbol(std::move(symbol)) {}
  bool LocaleInfo(std::u16string& text, LCTYPE type) override {
    if (type != 0x14) return CFixedLocaleInfo::LocaleInfo(text, type);
    text = m_symbol;
    return true;
  }

private:
  std::u16string m_symbol;
};

struct AmountFormatDialogTest : ::testing::Test {
  CCurrencyLocale system{u"CHF"}, user{u"$"};
  std::vector<CString> messages;
  CMessageBoxScript boxes{[this](const MessageBoxRequest& box) {
    messages.push_back(box.text);
    return IDOK;
  }};

  // Runs the dialog; the script acts on it, then OK (or Cancel) ends it.
  void Run(XProperty* property, UINT caption, const std::function<void(A&)>& script, UINT end = IDOK) {
    A dialog(property, caption, nullptr, &system, &user);
    QTimer::singleShot(0, [&] {
      script(dialog);
      dialog.SendMessage(WM_COMMAND, end, 0);
    });
    dialog.DoModal();
  }
  static QComboBox* Box(A& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)->GetSafeHwnd()); }
  static void Type(A& dialog, int id, const WCHAR* text) { dialog.GetDlgItem(id)->SetWindowText(text); }
  static std::vector<CString> Items(A& dialog, int id) {
    CComboBox box(dialog.GetDlgItem(id)->GetSafeHwnd());
    std::vector<CString> items(box.GetCount());
    for (int i = 0; i < box.GetCount(); ++i) box.GetLBText(i, items[i]);
    return items;
  }
  static bool Enabled(A& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
  static XPtr<AmountProp> Amount() {
    XPtr<AmountProp> property;
    AmountProp::Create(&property);
    property->SetDecimalSep(u".");
    property->SetThousandSep(u",");
    property->members = CAmountStyle::kAllMembers;
    return property;
  }
};

TEST_F(AmountFormatDialogTest, TypedSeparatorsAndSymbolsAreKeptOrRefusedWithTheReason) {
  struct Case {
    int combo;
    const WCHAR* typed;
    const WCHAR* message;  // empty when accepted
  };
  const Case cases[] = {
      {A::IDC_DECIMAL_SEP, u"1", u"This is wrong character, please enter the other."},
      {A::IDC_DECIMAL_SEP, u"e", u"This is wrong character, please enter the other."},
      {A::IDC_DECIMAL_SEP, u"...", u""},
      {A::IDC_DECIMAL_SEP, u"....", u"You can type nothing more then 3 symbols"},
      {A::IDC_DECIMAL_SEP, u",", u"Please choose different from ',' separator. It already used"},
      {A::IDC_GROUP_SEP, u".", u"Please choose different from '.' separator. It already used"},
      {A::IDC_MONEY_SYMBOL, u"CHF", u""},
      {A::IDC_MONEY_SYMBOL, u"EUR", u"This is wrong character, please enter the other."},
      {A::IDC_MONEY_SYMBOL, u"ABCDEF", u"You can type nothing more then 5 symbols"},
  };
  for (const Case& c : cases) {
    messages.clear();
    XPtr<MoneyProp> money;
    MoneyProp::Create(&money);
    money->SetDecimalSep(u".");
    money->SetThousandSep(u",");
    money->SetCurrencySymbol(u"$");
    money->members = CMoneyStyle::M_DECIMAL_SEP | CMoneyStyle::M_THOUSAND_SEP | CMoneyStyle::M_CURRENCY_SYMBOL;
    bool restored = true;
    Run(money.get(), 4020, [&](A& dialog) {
      Type(dialog, c.combo, c.typed);
      // Leaving the box shows the stored text again after a refusal.
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(c.combo, CBN_KILLFOCUS), 0);
      if (*c.message) restored = dialog.GetDlgItem(c.combo)->GetWindowText() != c.typed;
    });
    const std::u16string_view kept = c.combo == A::IDC_DECIMAL_SEP ? FixedTextView(money->decimalSep)
                                     : c.combo == A::IDC_GROUP_SEP ? FixedTextView(money->thousandSep)
                                                                   : FixedTextView(money->currencySymbol);
    const std::u16string_view before = c.combo == A::IDC_DECIMAL_SEP ? u"." : c.combo == A::IDC_GROUP_SEP ? u"," : u"$";
    if (*c.message) {
      ASSERT_EQ(messages.size(), 1u) << ToUtf8(c.typed);
      EXPECT_EQ(messages[0], CString(c.message));
      EXPECT_EQ(kept, before) << ToUtf8(c.typed);
      EXPECT_TRUE(restored) << ToUtf8(c.typed);
    } else {
      EXPECT_TRUE(messages.empty()) << ToUtf8(c.typed);
      EXPECT_EQ(kept, std::u16string_view(c.typed));
    }
  }
}

TEST_F(AmountFormatDialogTest, ACustomFormatHoldsTheDigitControlsUntilNoneIsChosenAgain) {
  XPtr<AmountProp> amount = Amount();
  bool heldDuring = false, freedAfter = false, uncheckedDuring = false;
  int16_t duringValue = -5;
  Run(amount.get(), 4019, [&](A& dialog) {
    CButton(dialog.GetDlgItem(A::IDC_LEADING_ZERO)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    Box(dialog, A::IDC_CUSTOM_FORMAT)->setCurrentIndex(3);  // "000"
    duringValue = dialog.amountRecord().noLeadingZero;
    heldDuring = !Enabled(dialog, A::IDC_LEADING_ZERO) && !Enabled(dialog, A::IDC_DECIMAL_DIGITS) &&
                 !Enabled(dialog, A::IDC_GROUP_DIGITS) && !Enabled(dialog, A::IDC_DECIMAL_SEP) &&
                 !Enabled(dialog, A::IDC_GROUP_SEP) && !Enabled(dialog, A::IDC_TRAILING_ZEROS) &&
                 Enabled(dialog, A::IDC_NEGATIVE_ORDER);
    uncheckedDuring = CButton(dialog.GetDlgItem(A::IDC_LEADING_ZERO)->GetSafeHwnd()).GetCheck() == BST_UNCHECKED;
    Box(dialog, A::IDC_CUSTOM_FORMAT)->setCurrentIndex(0);  // "None"
    freedAfter = Enabled(dialog, A::IDC_LEADING_ZERO) && Enabled(dialog, A::IDC_DECIMAL_DIGITS) &&
                 Enabled(dialog, A::IDC_DECIMAL_SEP) && Enabled(dialog, A::IDC_TRAILING_ZEROS);
    Box(dialog, A::IDC_CUSTOM_FORMAT)->setCurrentIndex(3);
  });
  EXPECT_EQ(duringValue, 3);
  EXPECT_TRUE(heldDuring);
  EXPECT_TRUE(uncheckedDuring);
  EXPECT_TRUE(freedAfter);
  EXPECT_EQ(amount->noLeadingZero, 3);
  EXPECT_TRUE(amount->members & CAmountStyle::M_NO_LEADING_ZERO);

  // A stored custom format opens with the digit controls held.
  bool heldAtStart = false;
  Run(amount.get(), 4019, [&](A& dialog) { heldAtStart = !Enabled(dialog, A::IDC_DECIMAL_DIGITS); }, IDCANCEL);
  EXPECT_TRUE(heldAtStart);
}

TEST_F(AmountFormatDialogTest, DigitsFollowTheEditWithinTheRangeOfTheMode) {
  XPtr<AmountProp> amount = Amount();
  Run(amount.get(), 4019, [&](A& dialog) {
    Type(dialog, A::IDC_DECIMAL_DIGITS, u"12");
    Type(dialog, A::IDC_GROUP_DIGITS, u"4");
  });
  EXPECT_EQ(amount->numDigits, 9);
  EXPECT_EQ(amount->grouping, 4);

  XPtr<MoneyProp> money;
  MoneyProp::Create(&money);
  Run(money.get(), 4020, [&](A& dialog) { Type(dialog, A::IDC_DECIMAL_DIGITS, u"7"); });
  EXPECT_EQ(money->numDigits, 4);
  EXPECT_EQ(money->members, CMoneyStyle::M_NUM_DIGITS);
}

TEST_F(AmountFormatDialogTest, TheLocalesAddTheirCurrencySymbolsOnce) {
  XPtr<MoneyProp> money;
  MoneyProp::Create(&money);
  std::vector<CString> symbols;
  Run(money.get(), 4020, [&](A& dialog) { symbols = Items(dialog, A::IDC_MONEY_SYMBOL); }, IDCANCEL);
  EXPECT_EQ(symbols, (std::vector<CString>{u"$", u"€", u"CHF"}));
  EXPECT_EQ(money->members, 0);
}

TEST_F(AmountFormatDialogTest, APercentageFieldShowsItsOwnOrdersAndKeepsItsMoneyFields) {
  XPtr<MoneyProp> money;
  MoneyProp::Create(&money);
  money->positiveOrder = 3;
  money->SetCurrencySymbol(u"£");
  money->members = CMoneyStyle::M_POSITIVE_ORDER | CMoneyStyle::M_CURRENCY_SYMBOL;
  CString caption;
  std::vector<CString> negatives;
  bool moneyHidden = false;
  Run(money.get(), A::IDS_PERCENTAGE_FORMATS, [&](A& dialog) {
    caption = dialog.GetWindowText();
    negatives = Items(dialog, A::IDC_NEGATIVE_ORDER);
    moneyHidden = !dialog.GetDlgItem(A::IDC_MONEY_SYMBOL)->IsWindowVisible() &&
                  !dialog.GetDlgItem(A::IDC_POSITIVE_ORDER)->IsWindowVisible() &&
                  !dialog.GetDlgItem(A::IDC_CUSTOM_FORMAT)->IsWindowVisible();
    Box(dialog, A::IDC_NEGATIVE_ORDER)->setCurrentIndex(1);  // "-1.1%"
  });
  EXPECT_EQ(caption, CString(u"Percentage Formats"));
  ASSERT_EQ(negatives.size(), 8u);
  EXPECT_EQ(negatives.front(), CString(u"(1.1%)"));
  EXPECT_TRUE(moneyHidden);
  EXPECT_EQ(money->negativeOrder, 5);
  EXPECT_EQ(money->positiveOrder, 3);
  EXPECT_EQ(FixedTextView(money->currencySymbol), u"£");
  EXPECT_EQ(money->members,
            CMoneyStyle::M_POSITIVE_ORDER | CMoneyStyle::M_CURRENCY_SYMBOL | CMoneyStyle::M_NEGATIVE_ORDER);
}

}  // namespace
