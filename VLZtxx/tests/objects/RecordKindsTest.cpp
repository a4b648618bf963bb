// Tables over every property kind: masks, intersection, completion, masked copies, equality and
// copies, with each field moved alone between two records that differ in every field.
#include <gtest/gtest.h>

#include <set>

#include "RecordFill.h"
#include "VLZtxx/properties/XPropAuto.h"

namespace {

using recordfill::Fillers;

// Kinds whose records meet by rules of their own (tested with their records).
const std::set<int> kOwnRules = {XP_DESIGN_ITEM, XP_EXP_GROUP};
// Kinds whose assignment copies the mask as it stands.
const std::set<int> kUncutOnCopy = {XP_IMAGE, XP_PICTURE_IMAGE, XP_DRAWING_TABLE, XP_DRAWING_TABLE_ITEM,
                                    XP_DRAWING_LEGEND_ITEM};
// Bits whose fields the fillers leave equal: no field (bit 2 of the position layout) or an owned
// expression or value map, which a copy never equals.
const std::set<std::pair<int, LONG>> kNoValue = {
    {XP_POS_LAYOUT, 0x4}, {XP_FORMULA6, 0x200}, {XP_FORMULA, 0x8}, {XP_REPORT, 0x8}};

XPtr<XProperty> Make(int kind, int values, LONG mask) {
  XPtr<XProperty> prop;
  EXPECT_TRUE(XCreateProp(&prop, static_cast<EXProperty>(kind)));
  Fillers().at(kind)(*prop, values);
  prop->SetMembers(mask);
  return prop;
}

XPtr<XProperty> Copy(const XProperty& prop) {
  XPtr<XProperty> copy;
  EXPECT_TRUE(prop.Duplicate(&copy));
  return copy;
}

// What intersecting a record with an equal one keeps: a report never keeps its selection.
LONG KeptWithItself(int kind, LONG all) { return kind == XP_REPORT ? all & ~0x8 : all; }

// What intersecting keeps when the field of `bit` differs: a profile type differing leaves nothing.
LONG KeptWithout(int kind, LONG all, LONG bit) {
  if (kind == XP_PROFILE && bit == CProfileStyle::M_PROFILE_TYPE) return 0;
  return KeptWithItself(kind, all) & ~bit;
}

std::vector<LONG> BitsOf(LONG mask) {
  std::vector<LONG> bits;
  for (int i = 0; i < 32; ++i)
    if (mask & (LONG(1) << i)) bits.push_back(LONG(1) << i);
  return bits;
}

class EveryKind : public ::testing::TestWithParam<int> {
protected:
  int kind = GetParam();
  LONG all = 0;
  XPtr<XProperty> first, second;

  void SetUp() override {
    XPtr<XProperty> probe;
    ASSERT_TRUE(XCreateProp(&probe, static_cast<EXProperty>(kind)));
    all = probe->AllMembers;
    first = Make(kind, 1, all);
    second = Make(kind, 2, all);
  }
};

std::vector<int> AllKinds() {
  std::vector<int> kinds;
  for (const auto& [kind, fill] : Fillers())
    if (!kOwnRules.count(kind)) kinds.push_back(kind);
  return kinds;
}

TEST_P(EveryKind, CopyCutsTheMaskToTheRecordsMembers) {
  XPtr<XProperty> wide = Make(kind, 1, -1);
  EXPECT_EQ(wide->GetMembers(), -1);
  XPtr<XProperty> target = Make(kind, 2, 0);
  ASSERT_TRUE(target->CopyFrom(*wide));
  EXPECT_EQ(target->GetMembers(), kUncutOnCopy.count(kind) ? -1 : all);
  EXPECT_EQ(target->AllMembers, all);
  ASSERT_TRUE(target->CopyFrom(*first));
  EXPECT_TRUE(target->IsEqual(*first));
}

TEST_P(EveryKind, EachFieldOwnsExactlyItsBit) {
  XPtr<XProperty> same = Copy(*first);
  ASSERT_TRUE(same->Intersect(*first));
  EXPECT_EQ(same->GetMembers(), KeptWithItself(kind, all));

  for (LONG bit : BitsOf(all)) {
    if (kNoValue.count({kind, bit})) continue;
    XPtr<XProperty> moved = Copy(*first);
    ASSERT_TRUE(moved->CompleteFrom(*second, bit));
    EXPECT_EQ(moved->GetMembers(), all) << std::hex << bit;
    EXPECT_FALSE(moved->IsEqual(*first)) << std::hex << bit;

    XPtr<XProperty> common = Copy(*first);
    ASSERT_TRUE(common->Intersect(*moved));
    EXPECT_EQ(common->GetMembers(), KeptWithout(kind, all, bit)) << std::hex << bit;

    // Moving the field back restores the record, so nothing else changed.
    ASSERT_TRUE(moved->CompleteFrom(*first, bit));
    EXPECT_TRUE(moved->IsEqual(*first)) << std::hex << bit;
  }
}

TEST_P(EveryKind, EqualityLooksOnlyAtSetFieldsAndWholeMasks) {
  XPtr<XProperty> empty1 = Make(kind, 1, 0), empty2 = Make(kind, 2, 0);
  EXPECT_EQ(empty1->IsEqual(*empty2), kind != XP_PROFILE);  // an untyped profile equals nothing
  XPtr<XProperty> narrower = Copy(*first);
  narrower->SetMembers(all & ~BitsOf(all).front());
  EXPECT_FALSE(narrower->IsEqual(*first));
  EXPECT_FALSE(first->IsEqual(*narrower));
}

TEST_P(EveryKind, CompletionTakesTheWholeRecordOrOnlyTheUnsetFields) {
  XPtr<XProperty> empty = Make(kind, 2, 0);
  ASSERT_TRUE(empty->CompleteFrom(*first, 0));
  EXPECT_TRUE(empty->IsEqual(*first));

  if (kind == XP_PROFILE || kind == XP_PROFILE_ITEM) return;  // their own rules, tested with them
  for (LONG bit : BitsOf(all)) {
    if (kNoValue.count({kind, bit})) continue;
    XPtr<XProperty> partial = Make(kind, 2, bit);
    ASSERT_TRUE(partial->CompleteFrom(*first, 0));
    XPtr<XProperty> expected = Copy(*first);
    expected->CompleteFrom(*second, bit);
    EXPECT_TRUE(partial->IsEqual(*expected)) << std::hex << bit;
  }
}

TEST_P(EveryKind, ACopySharesNothingThatChangesWithTheOriginal) {
  XPtr<XProperty> copy = Copy(*first);
  EXPECT_EQ(copy->GetPropId(), kind);
  Fillers().at(kind)(*copy, 2);
  EXPECT_TRUE(first->IsEqual(*Make(kind, 1, all)));
  EXPECT_FALSE(copy->IsEqual(*first));
}

TEST_P(EveryKind, OtherRecordClassesAreRefused) {
  XPtr<XProperty> other;
  XCreateProp(&other, kind == XP_SPLIT ? XP_CHART : XP_SPLIT);
  const XPtr<XProperty> before = Copy(*first);
  EXPECT_FALSE(first->CopyFrom(*other));
  EXPECT_FALSE(first->Intersect(*other));
  EXPECT_FALSE(first->CompleteFrom(*other, 0));
  EXPECT_FALSE(first->CompleteFrom(*other, 1));
  EXPECT_FALSE(first->IsEqual(*other));
  EXPECT_TRUE(first->IsEqual(*before));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(AllKinds()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Kind" + std::to_string(info.param); });

}  // namespace
