#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XData.h"

namespace {

using CLineProp = CPropT<CLineStyle, XP_LINE>;

XPtr<XProperty> NewProp(EXProperty kind) {
  XPtr<XProperty> prop;
  EXPECT_TRUE(XCreateProp(&prop, kind)) << kind;
  return prop;
}

CLineStyle& Line(XProperty& prop) { return dynamic_cast<CLineStyle&>(prop); }

// A line property with fields 0..2 set to given values.
XPtr<XProperty> LineProp(LONG members, ELineStyle style, int32_t direction, COLORREF color) {
  XPtr<XProperty> prop = NewProp(XP_LINE);
  CLineStyle& line = Line(*prop);
  line.style = style;
  line.direction = direction;
  line.color = color;
  prop->SetMembers(members);
  return prop;
}

// The all-members constant of each kind's record class; 32 (the picture payload) reports 0 and
// its property 1.
const std::map<int, LONG> kAllMembers = {
    {0, 0x1F},     {1, 0x3F},   {2, 0x7F},   {3, 0x3F},   {4, 0x3FF},  {5, 0x3F},     {6, 0xFE},   {7, 0x1FF73},
    {8, 0x1},      {9, 0xFFF},  {10, 0x1FF}, {11, 0x1},   {12, 0x7F},  {13, 0x1FF},   {14, 0x3},   {15, 0x1},
    {16, 0x7},     {17, 0x1F},  {18, 0x1F7FF}, {19, 0x1FF}, {20, 0x7F}, {21, 0x7F},    {22, 0xFF},  {23, 0x7FFFF},
    {24, 0x1},     {25, 0x7},   {26, 0x3},   {27, 0xFF},  {28, 0x3FF}, {29, 0xFFF},   {30, 0x7FF}, {31, 0x7},
    {32, 0x0},     {33, 0xF81}, {34, 0xF},   {35, 0x3FF}, {36, 0x3FF}, {37, 0x3FF},   {38, 0x3FF}, {39, 0x3FF},
    {41, 0x3FF},   {42, 0x7},   {43, 0x7},   {44, 0x3},   {45, 0x1F},  {46, 0xF},     {47, 0x3},   {48, 0x1FF},
    {49, 0x7},     {50, 0x7F},  {51, 0x3},   {52, 0xF},   {53, 0x3FF}, {54, 0xF},     {55, 0x3F},  {56, 0x3F},
};

TEST(XCreateProp, CreatesEveryKindAndRefusesFortyAndOutOfRange) {
  for (int kind = -2; kind <= 58; ++kind) {
    XProperty* out = reinterpret_cast<XProperty*>(&out);  // anything but null
    const bool created = XCreateProp(&out, static_cast<EXProperty>(kind));
    const auto expected = kAllMembers.find(kind);
    ASSERT_EQ(created, expected != kAllMembers.end()) << kind;
    if (!created) {
      EXPECT_EQ(out, nullptr) << kind;
      continue;
    }
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetPropId(), kind);
    EXPECT_EQ(out->GetMembers(), 0) << kind;
    EXPECT_EQ(out->GetAllMembers(), expected->second) << kind;
    EXPECT_EQ(out->AllMembers, kind == XP_PICTURE_IMAGE ? 0x1 : expected->second) << kind;
    EXPECT_EQ(out->QueryProperty(), out);
    EXPECT_EQ(out->QueryData(), nullptr);
    EXPECT_EQ(out->Release(), 0) << kind;  // the caller's reference is the only one
  }
}

TEST(XCreateProp, WithoutOutPointerCreatesAndDropsAtOnce) {
  EXPECT_TRUE(XCreateProp(nullptr, XP_TEXT));
  EXPECT_FALSE(XCreateProp(nullptr, static_cast<EXProperty>(40)));
  EXPECT_FALSE(XCreateProp(nullptr, static_cast<EXProperty>(-1)));
}

TEST(CPropT, CreateIsTypedAndNeedsAnOutPointer) {
  EXPECT_FALSE(CLineProp::Create(nullptr));
  CLineProp* line = nullptr;
  ASSERT_TRUE(CLineProp::Create(&line));
  EXPECT_EQ(line->GetPropId(), XP_LINE);
  EXPECT_EQ(line->Release(), 0);
}

TEST(XPropT, SetMembersKeepsForeignBitsUntilARecordOperationCutsThem) {
  XPtr<XProperty> prop = LineProp(0x5, LINE_SOLID, 1, 0);
  EXPECT_EQ(prop->SetMembers(-1), 0x5);
  EXPECT_EQ(prop->GetMembers(), -1);

  XPtr<XProperty> full = LineProp(0x7F, LINE_SOLID, 1, 0);
  EXPECT_FALSE(prop->IsEqual(*full));  // bits outside 0x7F make the masks differ

  XPtr<XProperty> other = LineProp(-1, LINE_DASHED, 2, 0xFF);
  ASSERT_TRUE(prop->CopyFrom(*other));
  EXPECT_EQ(prop->GetMembers(), 0x7F);
  EXPECT_EQ(Line(*prop).style, LINE_DASHED);
}

TEST(XPropT, IntersectKeepsTheSetFieldsThatAgree) {
  struct Case {
    LONG first, second;
    int32_t secondDirection;
    LONG expected;
  };
  for (const Case& c : {Case{0x7, 0x3, 1, 0x3}, Case{0x7, 0x3, 2, 0x1}, Case{0x7, 0x7, 2, 0x5}, Case{0x0, 0x7, 1, 0x0}}) {
    XPtr<XProperty> a = LineProp(c.first, LINE_DOTTED, 1, 0x123456);
    XPtr<XProperty> b = LineProp(c.second, LINE_DOTTED, c.secondDirection, 0x123456);
    ASSERT_TRUE(a->Intersect(*b));
    EXPECT_EQ(a->GetMembers(), c.expected) << std::hex << c.first << " " << c.second;
    EXPECT_EQ(Line(*a).direction, 1);  // values stay; only bits go
  }
}

TEST(XPropT, MaskedCompletionCopiesTheNamedFieldsWhetherSetOrNot) {
  XPtr<XProperty> target = LineProp(0x3, LINE_SOLID, 1, 0x111111);
  XPtr<XProperty> source = LineProp(0x1, LINE_DASHED, 2, 0x222222);
  ASSERT_TRUE(target->CompleteFrom(*source, 0x4));
  EXPECT_EQ(target->GetMembers(), 0x7);
  EXPECT_EQ(Line(*target).color, 0x222222u);
  EXPECT_EQ(Line(*target).style, LINE_SOLID);
  EXPECT_EQ(source->GetMembers(), 0x1);

  // A masked copy of a set field overrides it; bits outside the record are not added.
  ASSERT_TRUE(target->CompleteFrom(*source, 0x101));
  EXPECT_EQ(target->GetMembers(), 0x7);
  EXPECT_EQ(Line(*target).style, LINE_DASHED);
}

TEST(XPropT, CompletionFillsOnlyUnsetFieldsOrTakesTheWholeRecord) {
  XPtr<XProperty> source = LineProp(0x7, LINE_DASHED, 2, 0x222222);
  Line(*source).width = 0.5;  // not set: carried only by a whole-record copy

  XPtr<XProperty> partial = LineProp(0x1, LINE_SOLID, 1, 0x111111);
  ASSERT_TRUE(partial->CompleteFrom(*source, 0));
  EXPECT_EQ(partial->GetMembers(), 0x7);
  EXPECT_EQ(Line(*partial).style, LINE_SOLID);
  EXPECT_EQ(Line(*partial).direction, 2);
  EXPECT_EQ(Line(*partial).width, 0.0);

  XPtr<XProperty> empty = NewProp(XP_LINE);
  ASSERT_TRUE(empty->CompleteFrom(*source, 0));
  EXPECT_TRUE(empty->IsEqual(*source));
  EXPECT_EQ(Line(*empty).width, 0.5);
}

TEST(XPropT, EqualityNeedsEqualMasksAndEqualSetFields) {
  XPtr<XProperty> a = LineProp(0x3, LINE_SOLID, 1, 0x111111);
  XPtr<XProperty> b = LineProp(0x3, LINE_SOLID, 1, 0x999999);  // differs only in an unset field
  EXPECT_TRUE(a->IsEqual(*b));
  b->SetMembers(0x7);
  a->SetMembers(0x1);
  EXPECT_FALSE(a->IsEqual(*b));
  EXPECT_FALSE(b->IsEqual(*a));
}

TEST(XPropT, AcceptsAnyKindOfTheSameRecordClassOnly) {
  XPtr<XProperty> boxShadow = NewProp(XP_BOX_SHADOW);
  XPtr<XProperty> imageShadow = NewProp(XP_IMAGE_SHADOW);
  auto& shadow = dynamic_cast<CShadowStyle&>(*imageShadow);
  shadow.style = SHADOW_RAISED;
  imageShadow->SetMembers(0x1);
  ASSERT_TRUE(boxShadow->CopyFrom(*imageShadow));
  EXPECT_EQ(boxShadow->GetPropId(), XP_BOX_SHADOW);
  EXPECT_TRUE(boxShadow->IsEqual(*imageShadow));

  XPtr<XProperty> line = LineProp(0x7, LINE_DASHED, 2, 0);
  EXPECT_FALSE(boxShadow->CopyFrom(*line));
  EXPECT_FALSE(boxShadow->Intersect(*line));
  EXPECT_FALSE(boxShadow->CompleteFrom(*line, 0));
  EXPECT_FALSE(boxShadow->CompleteFrom(*line, 0x1));
  EXPECT_FALSE(boxShadow->IsEqual(*line));
  EXPECT_EQ(boxShadow->GetMembers(), 0x1);
  EXPECT_EQ(dynamic_cast<CShadowStyle&>(*boxShadow).style, SHADOW_RAISED);
}

TEST(XPropT, DuplicateIsAnIndependentCopyOfTheSameKind) {
  XPtr<XProperty> original = LineProp(0x5, LINE_DOTTED, 1, 0x010203);
  XPtr<XProperty> copy;
  ASSERT_TRUE(original->Duplicate(&copy));
  EXPECT_EQ(copy->GetPropId(), XP_LINE);
  EXPECT_TRUE(copy->IsEqual(*original));
  Line(*copy).color = 0xFFFFFF;
  EXPECT_EQ(Line(*original).color, 0x010203u);
  EXPECT_FALSE(copy->IsEqual(*original));
  EXPECT_TRUE(original->Duplicate(nullptr));
}

TEST(XPropAuto, SurvivesOthersReferencesAndCutsItsMask) {
  XPropAuto<CPropT<CTextStyle, XP_LABEL_TEXT>> text(-1);
  EXPECT_EQ(text.GetMembers(), 0x3FF);
  {
    XPtr<XProperty> held(&text);
    XPtr<XProperty> copy = held;
  }
  EXPECT_EQ(text.AddRef(), 2);
  EXPECT_EQ(text.Release(), 1);
  EXPECT_EQ(text.GetPropId(), XP_LABEL_TEXT);
}

// An object whose property interface fills line properties of variant 0 only.
class CLinedObject : public XProped, public vlx::CAutoObj {
public:
  bool GetProp(LONG variant, XProperty* property) override {
    auto* line = dynamic_cast<CLineStyle*>(property);
    if (variant != 0 || !line) return false;
    line->color = 0x00FF00;
    line->members &= 0x4;
    return true;
  }
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override { return XNoInterface(ids); }
};

TEST(GetObjectProp, AsksThePropertyInterfaceOrClearsTheMask) {
  CLinedObject lined;
  vlx::CAutoObj plain;
  XPtr<XProperty> line = LineProp(0x7F, LINE_SOLID, 1, 0);
  EXPECT_TRUE(GetObjectProp(&lined, line));
  EXPECT_EQ(line->GetMembers(), 0x4);
  EXPECT_EQ(Line(*line).color, 0x00FF00u);

  XPtr<XProperty> text = NewProp(XP_TEXT);
  text->SetMembers(0x3);
  EXPECT_FALSE(GetObjectProp(&lined, text));  // the object's own answer
  EXPECT_EQ(text->GetMembers(), 0x3);
  EXPECT_FALSE(GetObjectProp(&plain, text));
  EXPECT_EQ(text->GetMembers(), 0);
  EXPECT_FALSE(GetObjectProp(nullptr, line));
  EXPECT_EQ(line->GetMembers(), 0);
  EXPECT_FALSE(GetObjectProp(&lined, nullptr));
}

TEST(IsNearlyEqual, UsesTheScaledToleranceAndRejectsNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(IsNearlyEqual(1.0, 1.0 + 5e-10));
  EXPECT_FALSE(IsNearlyEqual(1.0, 1.0 + 1e-9));
  EXPECT_TRUE(IsNearlyEqual(0.0, -8.2e-10));
  EXPECT_FALSE(IsNearlyEqual(nan, nan));
  EXPECT_FALSE(IsNearlyEqual(1.0, nan));
  EXPECT_TRUE(IsNearlyEqualPair({1.0, 2.0}, {1.0 + 5e-10, 2.0 - 5e-10}));
  EXPECT_FALSE(IsNearlyEqualPair({1.0, 2.0}, {1.0, 2.0 + 1e-9}));
}

}  // namespace
