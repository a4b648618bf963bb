#include <gtest/gtest.h>

#include <string>

#include "vlx/XVariant.h"

namespace {

struct Counted : vlx::CObj {
  LONG Count() {
    AddRef();
    return Release();
  }
};

XVariant Text(const char16_t* text) {
  XVariant v;
  v.SetString(text);
  return v;
}

XVariant Array(std::initializer_list<double> values) {
  XVariant v;
  v.SetArray(static_cast<DWORD>(values.size()), values.begin());
  return v;
}

}  // namespace

TEST(XVariant, ShortTextsStayInline) {
  XVariant seven = Text(u"1234567");
  XVariant eight = Text(u"12345678");
  EXPECT_TRUE(seven.IsTextInline());
  EXPECT_FALSE(eight.IsTextInline());
  EXPECT_EQ(std::u16string(eight.GetText()), u"12345678");
  seven.Reset(XVariant::kText);
  EXPECT_TRUE(seven.IsTextInline());
  EXPECT_EQ(std::u16string(seven.GetText()), u"");
  XVariant null;
  null.SetString(nullptr);
  EXPECT_EQ(null, Text(u""));
}

// A text of a given length is cut there from a longer one, with no terminator needed, and is
// inline up to seven units as a terminated one is.
TEST(XVariant, TextsOfAGivenLengthEndWhereTheLengthSays) {
  const char16_t* const longer = u"12345678 and more";
  const struct {
    size_t length;
    std::u16string text;
    bool inlined;
  } cases[] = {{0, u"", true}, {7, u"1234567", true}, {8, u"12345678", false}, {17, longer, false}};
  for (const auto& c : cases) {
    XVariant v = Text(u"something held before");
    v.SetString(longer, c.length);
    EXPECT_EQ(std::u16string(v.GetText()), c.text) << c.length;
    EXPECT_EQ(v.IsTextInline(), c.inlined) << c.length;
    EXPECT_EQ(v, Text(c.text.c_str())) << c.length;
  }
  XVariant self = Text(u"a text cut from itself");
  self.SetString(self.GetText() + 2, 4);
  EXPECT_EQ(std::u16string(self.GetText()), u"text");
}

TEST(XVariant, SettersKeepOrChangeTheTag) {
  XVariant v;
  v.Reset(XVariant::kDate);
  v.SetDouble(45000.5);
  EXPECT_EQ(v.Tag(), XVariant::kDate);
  v = Text(u"a long text to free");
  v.SetDouble(2.0);
  EXPECT_EQ(v.Tag(), XVariant::kNumber);
  v.SetMoney(0xFFFFFFFFu, -1);
  EXPECT_EQ(v.GetMoney(), -1);
  v.SetTag5(9);
  EXPECT_EQ(v.Tag(), XVariant::kLong);
  v.SetDateSpan(XVariant::kSpanYears, 0x10002, 1.0);
  EXPECT_EQ(v.GetSpanYears(), 2);
  EXPECT_EQ(v.GetSpanDays(), 0);
}

TEST(XVariant, SelfAssignmentKeepsWhatItOwns) {
  XPtr<Counted> object(new Counted);
  std::vector<XVariant> values(5);
  values[0].SetObject(object);
  values[1] = Text(u"a text longer than eight");
  values[2] = Text(u"short");
  values[3].SetBytes(3, "abc");
  values[4] = Array({1.5, 2.5});
  for (XVariant& v : values) {
    const XVariant before = v;
    v = *&v;
    EXPECT_EQ(v, before);
  }
  EXPECT_EQ(object->Count(), 2);  // the smart pointer and the variant
  values[0].SetObject(values[0].GetObject());
  EXPECT_EQ(object->Count(), 2);
  values[1].SetString(values[1].GetText() + 2);
  EXPECT_EQ(values[1], Text(u"text longer than eight"));
  values.clear();
  EXPECT_EQ(object->Count(), 1);
}

TEST(XVariant, Equality) {
  XPtr<Counted> a(new Counted), b(new Counted);
  XVariant objectA, objectB, wordA, wordA2;
  objectA.SetObject(a);
  objectB.SetObject(b);
  wordA.SetObjectWord(a, 1);
  wordA2.SetObjectWord(a, 2);
  XVariant emptyBlock, otherEmptyBlock, pair1, pair2;
  emptyBlock.SetBytes(0, nullptr);
  otherEmptyBlock.SetBytes(0, "x");
  pair1.SetValuePair(1.0, 2.0, 3);
  pair2.SetValuePair(1.0 + 1e-10, 2.0, 3);
  XVariant date1, date2, days1, days2;
  date1.SetDateSpan(XVariant::kSpanDated, 5, 45000.25);
  date2.SetDateSpan(XVariant::kSpanDated, 5, 45000.75);
  days1.SetDateSpan(XVariant::kSpanDays, 5, 0);
  days2.SetDateSpan(XVariant::kSpanDays, 6, 0);

  struct Case {
    const XVariant& left;
    const XVariant& right;
    bool equal;
  } cases[] = {
      {XVariant(), XVariant(), true},
      {objectA, objectA, true},
      {objectA, objectB, false},
      {wordA, wordA2, false},
      {objectA, wordA, false},
      {Text(u"Abc"), Text(u"Abc"), true},
      {Text(u"Abc"), Text(u"abc"), false},
      {emptyBlock, otherEmptyBlock, true},
      {Array({1.0, 2.0}), Array({1.0 + 1e-10, 2.0}), true},
      {Array({1.0, 2.0}), Array({1.0 + 1e-8, 2.0}), false},
      {Array({1.0}), Array({1.0, 2.0}), false},
      {pair1, pair2, true},
      {date1, date2, true},
      {days1, days2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal);
}

TEST(XVariant, ValueKindOfFieldTypes) {
  const std::pair<LONG, DWORD> cases[] = {
      {0, XVariant::kText}, {1, XVariant::kText},  {2, XVariant::kText}, {3, XVariant::kMoney},
      {4, XVariant::kNumber}, {0x105, XVariant::kObject}, {6, XVariant::kDate}, {7, XVariant::kEmpty},
  };
  for (const auto& [type, tag] : cases) EXPECT_EQ(SchemaToValueKind(type), tag) << type;
}
