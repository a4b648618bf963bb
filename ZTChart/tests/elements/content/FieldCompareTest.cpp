// The order of field values in a real project: digit formats without their punctuation, empty
// values first, signed money, dates on the time line, and names as plain text.
#include "tests/support/ElementFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "elements/content/CKeptFieldValue.h"

using namespace elements;

namespace {

class FieldCompareTest : public ElementTest {
protected:
  FieldCompareTest() {
    a = Add(root, "a");
    b = Add(a, "b");
  }
  // A box field of the format, its values in a and b.
  void Values(EFieldSchema schema, const XVariant& va, const XVariant& vb) {
    XPtr<XChFieldDef> def;
    project->CreateFieldDef(&def, -1);
    ASSERT_TRUE(def);
    XPtr<XProperty> style;
    ASSERT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
    auto& record = dynamic_cast<CFieldDefStyle&>(*style);
    record.schema = schema;
    record.owner = efoPosition;
    style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
    project->ExecuteCommand(XCommand(u"Dept", static_cast<vlx::XObj*>(def.get())));
    fa = fieldOf(a, def->GetId());
    fb = fieldOf(b, def->GetId());
    ASSERT_TRUE(fa && fb);
    set(fa, va);
    set(fb, vb);
    ASSERT_TRUE(IsFieldEmpty(fa) == va.IsEmpty() && IsFieldEmpty(fb) == vb.IsEmpty());
  }
  int Compare() { return CComparer::CompareFields(fa, fb); }

  XChPosition* a = nullptr;
  XChPosition* b = nullptr;
  XPtr<XChField> fa, fb;

private:
  XPtr<XChField> fieldOf(XChPosition* box, LONG id) {
    XPtr<XChField> field;
    box->GetField(id, &field);
    return field;
  }
  // The value as the user enters it: the project's assign command on the field's value.
  void set(XChField* field, const XVariant& value) {
    XPtr<XChFieldVal> fieldVal;
    ASSERT_TRUE(field->GetFieldVal(&fieldVal));
    if (value.IsEmpty()) return;
    XCommand assign(u"", static_cast<vlx::XObj*>(fieldVal.get()));
    assign.value = value;
    project->ExecuteCommand(assign);
  }
};

XVariant Text(const char16_t* text) {
  XVariant value;
  value.SetString(text);
  return value;
}
XVariant Money(LONGLONG amount) {
  XVariant value;
  value.SetMoney(amount);
  return value;
}
XVariant Date(double date) {
  XVariant value;
  value.Reset(XVariant::kDate);
  value.SetDouble(date);
  return value;
}

TEST_F(FieldCompareTest, ValuesOrderByTheirFieldType) {
  struct Case {
    const char* what;
    EFieldSchema schema;
    XVariant a, b;
    int order;
  } cases[] = {
      {"phone punctuation", efsPhone, Text(u"(555) 123-4567"), Text(u"555-1234567"), 0},
      {"country code", efsPhone, Text(u"+1 555 1234567"), Text(u"555-1234567"), 1},
      {"zip leading zero", efsZipCode, Text(u"1234"), Text(u"01234"), 0},
      {"plain text is case-sensitive", efsGeneral, Text(u"a"), Text(u"B"), 1},
      {"empty first", efsGeneral, XVariant(), Text(u"x"), -1},
      {"both empty", efsGeneral, XVariant(), XVariant(), 0},
      {"signed money", EFieldSchema(0x0103), Money(-1), Money(1), -1},
      {"dates on the time line", EFieldSchema(0x0106), Date(-1.25), Date(-1.5), -1},
      {"later date", EFieldSchema(0x0106), Date(2.5), Date(2.25), 1},
  };
  for (const Case& c : cases) {
    Values(c.schema, c.a, c.b);
    EXPECT_EQ(Compare(), c.order) << c.what;
  }
}

TEST_F(FieldCompareTest, ValuesOfDifferentFormatsAreEqual) {
  Values(efsPhone, Text(u"1"), Text(u"2"));
  XPtr<XChField> phone = fa;
  Values(efsZipCode, Text(u"3"), Text(u"4"));
  XPtr<XChFieldVal> va, vb;
  ASSERT_TRUE(phone->GetFieldVal(&va) && fb->GetFieldVal(&vb));
  EXPECT_EQ(CComparer::CompareFieldVals(va, vb), 0);
  EXPECT_EQ(CComparer::CompareFieldVals(va, nullptr), 0);
}

TEST_F(FieldCompareTest, ANameShowsOnOneLine) {
  Values(EFieldSchema(0x0102), Text(u"Smith\r\nJohn"), Text(u"Ann\nLee"));
  CString text;
  EXPECT_TRUE(CComparer::GetFieldText(text, fa));
  EXPECT_EQ(text.str(), u"Smith John");
  EXPECT_TRUE(CComparer::GetFieldText(text, fb));
  EXPECT_EQ(text.str(), u"Ann Lee");
  EXPECT_FALSE(IsFieldEmpty(fa));
}

TEST_F(FieldCompareTest, PositionsCompareByTheFieldOfAName) {
  Values(efsGeneral, Text(u"b"), Text(u"a"));
  const CString name = GetObjectName(fa);
  ASSERT_EQ(name.str(), u"Dept");
  EXPECT_EQ(CComparer::CompareFields(a, b, name), 1);
  EXPECT_EQ(CComparer::CompareFields(a, b, u""), 0);
  EXPECT_EQ(CComparer::CompareFields(a, b, u"no such field"), 0);
  XPtr<XChField> found;
  EXPECT_TRUE(CComparer::GetFieldByName(&found, a, name));
  EXPECT_EQ(found.get(), fa.get());
}

TEST(PhoneStrings, TheShorterIsPaddedWithZeros) {
  CString x(u"+1 (555) 12"), y(u"4-5");
  CComparer::PreparePhoneStringsToCompare(x, y);
  EXPECT_EQ(x.str(), u"155512");
  EXPECT_EQ(y.str(), u"000045");
  CComparer::AddLeadingZeros(y, -2);
  EXPECT_EQ(y.str(), u"000045");
}

// The read the empty test keeps goes to its own field once, and only in its own pass.
TEST_F(FieldCompareTest, AKeptReadShowsItsOwnFieldOnce) {
  Values(efsGeneral, Text(u"Smith"), Text(u"Ann"));
  const auto shown = [](XChField* field) {
    XVariant value;
    return CKeptFieldValue::DisplayValue(field, value, true) ? std::u16string(value.GetText()) : u"-";
  };
  CKeptFieldValue kept;
  EXPECT_FALSE(kept.IsFieldEmpty(fa));
  EXPECT_EQ(shown(fb), u"Ann");
  {
    CKeptFieldValue inner;
    EXPECT_EQ(shown(fa), u"Smith");
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(shown(fa), u"Smith");
  EXPECT_TRUE(kept.IsFieldEmpty(nullptr));
  EXPECT_EQ(shown(nullptr), u"-");
}

// The display text is borrowed from the value only where it is the stored text as it stands; it
// always equals the formatted copy, and a value changed is borrowed afresh.
TEST_F(FieldCompareTest, ADisplayTextIsBorrowedOnlyWhereItIsTheStoredText) {
  struct Case {
    EFieldSchema schema;
    XVariant value;
    bool removeLineBreaks, borrowed;
  };
  const Case cases[] = {
      {efsGeneral, Text(u"Sales and marketing"), true, true},
      {efsGeneral, XVariant(), true, true},
      {efsGeneral, Text(u"two\r\nlines"), false, true},
      {efsGeneral, Text(u"two\r\nlines"), true, false},
      {efsPhone, Text(u"555 1234"), true, false},
      {efsName, Text(u"Ann Smith"), true, false},
      {efsMoney, Money(12345678), true, false},
      {efsDate, Date(40000), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    Values(c.schema, c.value, c.value);
    XPtr<XChFieldVal> fieldVal;
    ASSERT_TRUE(fa->GetFieldVal(&fieldVal) && fieldVal);
    std::u16string_view borrowed;
    EXPECT_EQ(GetFieldValShownText(fieldVal, c.removeLineBreaks, borrowed), c.borrowed);
    XVariant copied, held;
    ASSERT_TRUE(GetFieldValDisplayValue(fieldVal, copied, c.removeLineBreaks));
    const std::u16string_view shown = GetFieldValDisplayText(fieldVal, c.removeLineBreaks, held);
    EXPECT_EQ(std::u16string(shown), std::u16string(copied.GetText()));
    if (c.borrowed) EXPECT_EQ(shown.data(), borrowed.data());
  }
  Values(efsGeneral, Text(u"Before"), Text(u"Other"));
  XPtr<XChFieldVal> fieldVal;
  ASSERT_TRUE(fa->GetFieldVal(&fieldVal) && fieldVal);
  for (const XVariant& next : {Text(u"A much longer text than before"), Text(u"x"), XVariant()}) {
    XCommand assign(u"", static_cast<vlx::XObj*>(fieldVal.get()));
    assign.value = next.IsEmpty() ? Text(u"") : next;
    project->ExecuteCommand(assign);
    std::u16string_view borrowed;
    ASSERT_TRUE(GetFieldValShownText(fieldVal, true, borrowed));
    EXPECT_EQ(std::u16string(borrowed), std::u16string(next.GetText()));
  }
}

}  // namespace
