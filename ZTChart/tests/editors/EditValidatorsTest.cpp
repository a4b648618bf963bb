#include "ZTChart/editors/EditValidators.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/support/BoxContentFixture.h"
#include "tests/support/EditHost.h"
#include "ZTChart/host/ZTIFHolderFake.h"

namespace {

// Formats and parses the way the library's own host does, in en-US.
class CLocaleHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &m_locale; }

private:
  CNullHost m_inner;
  mutable CZTIFHolderFake m_locale{m_inner};
};

class EditValidatorsTest : public elements::BoxContentTest {
protected:
  XPtr<XChField> FieldOf(LONG id) {
    XPtr<XChField> field;
    EXPECT_TRUE(person->GetField(id, &field) && field);
    return field;
  }
  CLocaleHost locale;
};

TEST_F(EditValidatorsTest, TheFieldsTypeChoosesTheValidator) {
  struct Case {
    EFieldSchema schema;
    const std::type_info* kind;  // null: none
  };
  const Case cases[] = {
      {efsGeneral, nullptr},
      {efsEMail, nullptr},
      {efsZipCode, &typeid(CZTSpecialTextValidator)},
      {efsSSN, &typeid(CZTSpecialTextValidator)},
      {efsName, &typeid(CZTNameValidator)},
      {efsMoney, &typeid(CZTMoneyValidator)},
      {efsPercentage, &typeid(CZTMoneyValidator)},
      {efsNumber, &typeid(CZTAmountValidator)},
      {efsDate, &typeid(CZTDateTimeValidator)},
      {efsPicture, nullptr},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CZTEditFieldValidator> made(CreateFieldValidator(FieldOf(NewField(u"f", c.schema)).get(), &locale));
    if (!c.kind) {
      EXPECT_EQ(made, nullptr) << std::hex << c.schema;
    } else {
      ASSERT_NE(made, nullptr) << std::hex << c.schema;
      const CZTEditFieldValidator& chosen = *made;
      EXPECT_EQ(typeid(chosen), *c.kind) << std::hex << c.schema;
    }
  }
}

TEST_F(EditValidatorsTest, AmountsShowTheirSignificantDigitsButNoFewerThanTheStyleAsks) {
  struct Case {
    double value;
    int16_t digits;
    std::u16string expected;
  };
  const Case cases[] = {
      {12.5, 2, u"12.50"}, {0.125, 2, u"0.125"}, {12, 0, u"12"}, {12.345, 2, u"12.345"}, {1e16, 2, u""},
  };
  for (const Case& c : cases) {
    CAmountStyle style(CAmountStyle::M_NUM_DIGITS);
    style.numDigits = c.digits;
    XVariant value;
    value.SetDouble(c.value);
    CString text(u"old");
    EXPECT_TRUE(FormatEditAmount(value, style, text, &locale));
    EXPECT_EQ(text.str(), c.expected) << c.value;
  }
  CMoneyStyle money(CMoneyStyle::M_NUM_DIGITS);
  money.numDigits = 2;
  XVariant value;
  value.SetMoney(CY(123450));  // 12.345
  CString text;
  FormatEditMoney(value, money, text, &locale);
  EXPECT_NE(text.Find(u"12.345"), -1) << ToUtf8(text.str());
}

TEST_F(EditValidatorsTest, TypedNumbersAreReadWithTheStylesSeparators) {
  struct Case {
    const char16_t* text;
    const char16_t* decimal;
    const char16_t* thousand;
    bool read;
    double value;
  };
  const Case cases[] = {
      {u"1.234,5", u",", u".", true, 1234.5},
      {u"1.234.5", u".", u".", true, 1234.5},
      {u"1,234.5", u".", u",", true, 1234.5},
      {u"-7", u".", u",", true, -7},
      {u"12a", u".", u",", false, 0},
      {u"", u".", u",", false, 0},
  };
  for (const Case& c : cases) {
    CAmountStyle style;
    style.SetDecimalSep(c.decimal);
    style.SetThousandSep(c.thousand);
    double value = -1;
    EXPECT_EQ(CZTAmountValidator::ParseAmount(c.text, style, value, locale.getLocaleInfo()), c.read) << ToUtf8(c.text);
    if (c.read) EXPECT_DOUBLE_EQ(value, c.value) << ToUtf8(c.text);
  }
}

TEST_F(EditValidatorsTest, MoneyIsReadExactlyAndRefusedBeyondTheCurrencyRange) {
  CMoneyStyle style;
  style.SetDecimalSep(u".");
  style.SetThousandSep(u",");
  style.SetCurrencySymbol(u"$");
  CY value = 0;
  EXPECT_TRUE(CZTMoneyValidator::ParseMoney(u"$922,337,203,685,477.5807", style, value));
  EXPECT_EQ(value, kCurrencyMax);
  EXPECT_TRUE(CZTMoneyValidator::ParseMoney(u"$1.23455", style, value));
  EXPECT_EQ(value, 12346);  // half to even
  value = 5;
  EXPECT_FALSE(CZTMoneyValidator::ParseMoney(u"$922,337,203,685,478", style, value));
  EXPECT_EQ(value, 5);
}

TEST_F(EditValidatorsTest, TextThatIsNoNumberKeepsTheStoredValue) {
  const LONG id = NewField(u"Budget", efsNumber);
  SetValue(person, id, u"42");
  XPtr<XChField> field = FieldOf(id);
  CZTAmountValidator validator(field.get(), &locale);
  CString start;
  validator.GetText(start);
  EXPECT_EQ(start, u"42");

  CEditHost host;
  CXRichEdit edit(nullptr, nullptr, false);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, RECT{0, 0, 200, 30}, &host, UINT(-1)));
  edit.SetFilter(&validator);
  edit.SetPlainText(u"12a");
  XVariant value;
  value.SetDouble(42);
  EXPECT_FALSE(validator.GetValue(value));
  EXPECT_DOUBLE_EQ(value.GetDouble(), 42);

  edit.SetPlainText(u"1,234.5");
  ASSERT_TRUE(validator.GetValue(value));
  EXPECT_EQ(value.Tag(), XVariant::kNumber);
  EXPECT_DOUBLE_EQ(value.GetDouble(), 1234.5);
}

TEST_F(EditValidatorsTest, AReadOnlyFieldRefusesCutAndDeleteButAllowsCopy) {
  CEditHost host;
  CXRichEdit edit(nullptr, nullptr, false);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, RECT{0, 0, 200, 30}, &host, UINT(-1)));
  CZTAmountValidator validator(FieldOf(NewField(u"n", efsNumber)).get(), &locale);
  validator.SetReadOnly(true);
  edit.SetFilter(&validator);
  edit.SetPlainText(u"123");
  edit.SetSel(0, 2);
  EXPECT_FALSE(validator.CanCut());
  EXPECT_TRUE(validator.CanCopy());
  validator.DoCut();
  validator.DoClear();
  EXPECT_EQ(Text(edit), u"123");
}

}  // namespace
