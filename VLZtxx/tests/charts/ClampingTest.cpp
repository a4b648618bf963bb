// Chart rules: one rule item per criterion in every group, their order, values and stored form.
#include <gtest/gtest.h>

#include <vector>

#include "charts/rules/CClamping.h"
#include "charts/rules/CClampingItem.h"
#include "project/CDoing.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/fixtures/RecordingWriter.h"
#include "vlx/XVariant.h"

using namespace boxfakes;
using vlx::CClamping;
using vlx::CClampingItem;

namespace {

class ClampingTest : public BoxTest {
protected:
  void SetUp() override {
    BoxTest::SetUp();
    XPtr<XIterator> criteria;
    project->EnumCriteria(&criteria);
    XPtr<vlx::XObj> next;
    while (criteria && criteria->GetNext(&next)) initial.push_back(XPtr<XChCriteria>(next.get())->GetId());
  }
  // The project's own criteria come first in every group.
  std::vector<LONG> After(std::vector<LONG> ids) const {
    ids.insert(ids.begin(), initial.begin(), initial.end());
    return ids;
  }
  CClamping* RulesOf(vlx::CDataUnknown* hierarchy) {
    XPtr<XDataUnknown> found;
    hierarchy->FindRelated(vlx::kClampingClass, 0, &found);
    return dynamic_cast<CClamping*>(found.get());
  }
  LONG NewCriterion() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return project->CreateCriteria(nullptr, -1);
  }
  void DeleteCriterion(LONG id) {
    XPtr<XChCriteria> criterion;
    ASSERT_TRUE(project->GetCriteria(id, &criterion));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(XPtr<XDataUnknown>(criterion.get()).get());
  }
  static std::vector<LONG> Ids(CClamping* group) {
    std::vector<LONG> ids;
    XPtr<XIterator> items;
    group->EnumItems(&items);
    XPtr<vlx::XObj> next;
    while (items && items->GetNext(&next)) ids.push_back(XPtr<XChClampingItem>(next.get())->GetId());
    return ids;
  }
  CClampingItem* Item(CClamping* group, LONG id) {
    XPtr<XChClampingItem> item;
    group->GetItem(id, &item);
    return dynamic_cast<CClampingItem*>(item.get());
  }
  void Place(CClamping* group, LONG code, CClampingItem* item, CClampingItem* anchor, LONG length = vlx::kClampingItemClass) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const vlx::XPlacePair pair{static_cast<XDataUnknown*>(item), anchor ? static_cast<XDataUnknown*>(anchor) : nullptr};
    group->SetValueById(code, &pair, length);
  }
  template <class T>
  void Set(vlx::CDataUnknown* object, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, 0);
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }

  std::vector<LONG> initial;
};

}  // namespace

TEST_F(ClampingTest, EveryGroupKeepsOneItemPerCriterionInProjectOrder) {
  CClamping* first = RulesOf(hierarchy.get());
  ASSERT_NE(first, nullptr);
  const std::vector<LONG> criteria{NewCriterion(), NewCriterion(), NewCriterion()};
  EXPECT_EQ(Ids(first), After(criteria));

  // A group that enters later takes the criteria that exist.
  XPtr<XDataUnknown> second;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    second = XPtr<XDataUnknown>(project->Create(static_cast<XDataUnknown*>(scenario.get()), vlx::kHierarchyClass, 2, nullptr));
  }
  CClamping* later = RulesOf(dynamic_cast<vlx::CDataUnknown*>(second.get()));
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(Ids(later), After(criteria));

  DeleteCriterion(criteria[1]);
  Undo();
  EXPECT_EQ(Ids(first), After(criteria));  // back in its place, with its parts
  EXPECT_TRUE(Item(first, criteria[1])->GetExpGroup(nullptr));
  DeleteCriterion(criteria[1]);
  const LONG added = NewCriterion();
  for (CClamping* group : {first, later}) EXPECT_EQ(Ids(group), After({criteria[0], criteria[2], added}));

  // Each item holds its condition and, outside charts and profiles, a design list.
  CClampingItem* item = Item(first, added);
  XPtr<XChExpGroup> condition;
  XPtr<XChDesignList> design;
  EXPECT_TRUE(item->GetExpGroup(&condition));
  EXPECT_EQ(condition->GetId(), added);
  EXPECT_TRUE(item->GetDesignList(&design));
  EXPECT_FALSE(item->GetBoxDesign(nullptr));
}

TEST_F(ClampingTest, PlacingRecordsOnlyRealMovesAndUndoPutsBack) {
  CClamping* group = RulesOf(hierarchy.get());
  const LONG a = NewCriterion(), b = NewCriterion(), c = NewCriterion();
  const LONG steps = UndoSteps();
  Place(group, CClamping::kPlaceAfterValue, Item(group, b), Item(group, a));  // already there
  Place(group, CClamping::kPlaceAfterValue, Item(group, a), Item(group, a));  // itself
  Place(group, CClamping::kPlaceBeforeValue, Item(group, c), Item(group, a), 4);  // wrong length
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(Ids(group), After({a, b, c}));

  Place(group, CClamping::kPlaceBeforeValue, Item(group, c), Item(group, a));
  EXPECT_EQ(Ids(group), After({c, a, b}));
  Place(group, CClamping::kPlaceAfterValue, Item(group, b), nullptr);  // no target: the front
  std::vector<LONG> front = After({c, a});
  front.insert(front.begin(), b);
  EXPECT_EQ(Ids(group), front);
  Undo();
  Undo();
  EXPECT_EQ(Ids(group), After({a, b, c}));

  // The end marker of a stored item moves it last; on the last item it changes nothing.
  const LONG before = UndoSteps();
  Set(Item(group, c), CClampingItem::kToEndValue, 0);
  EXPECT_EQ(UndoSteps(), before);
  Set(Item(group, a), CClampingItem::kToEndValue, 0);
  EXPECT_EQ(Ids(group), After({b, c, a}));
  EXPECT_EQ(UndoSteps(), before + 1);
}

TEST_F(ClampingTest, ItemValueIsItsFlagByte) {
  CClampingItem* item = Item(RulesOf(hierarchy.get()), NewCriterion());
  Set<BYTE>(item, CClampingItem::kFlagsValue, 6);
  XVariant value;
  value.SetTag4(1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    item->SetValue(value);
  }
  EXPECT_EQ(item->Flags(), 7);
  value.SetTag5(0x1FF);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    item->SetValue(value);
  }
  ASSERT_TRUE(item->GetValue(value));
  EXPECT_EQ(value.Tag(), static_cast<DWORD>(XVariant::kLong));
  EXPECT_EQ(value.GetLong(), -1);
  Undo();
  EXPECT_EQ(item->Flags(), 7);
}

// Whether a rule is enabled is kept by the group: it follows the flags, the items that come and
// go, and their undoing.
TEST_F(ClampingTest, WhetherARuleIsEnabledFollowsFlagsItemsAndUndo) {
  CClamping* group = RulesOf(hierarchy.get());
  const LONG a = NewCriterion();
  for (const LONG id : Ids(group)) Set<BYTE>(Item(group, id), CClampingItem::kFlagsValue, 0);
  EXPECT_FALSE(vlx::HasEnabledRule(group));
  Set<BYTE>(Item(group, a), CClampingItem::kFlagsValue, 1);
  EXPECT_TRUE(vlx::HasEnabledRule(group));
  Undo();
  EXPECT_FALSE(vlx::HasEnabledRule(group));
  Set<BYTE>(Item(group, a), CClampingItem::kFlagsValue, 3);
  EXPECT_TRUE(vlx::HasEnabledRule(group));
  DeleteCriterion(a);  // its item goes
  EXPECT_FALSE(vlx::HasEnabledRule(group));
  Undo();
  EXPECT_TRUE(vlx::HasEnabledRule(group));
  const LONG b = NewCriterion();  // a new item is not enabled
  EXPECT_TRUE(vlx::HasEnabledRule(group));
  Set<BYTE>(Item(group, a), CClampingItem::kFlagsValue, 2);
  EXPECT_FALSE(vlx::HasEnabledRule(group));
  Set<BYTE>(Item(group, b), CClampingItem::kFlagsValue, 1);
  EXPECT_TRUE(vlx::HasEnabledRule(group));
}

TEST_F(ClampingTest, WrittenFormAndADuplicateItemIsRefused) {
  CClamping* group = RulesOf(hierarchy.get());
  const LONG a = NewCriterion();
  NewCriterion();
  for (DWORD version : {0x600F2u, 0x700F2u}) {
    CRecordingWriter writer(version);
    group->EnumValues(&writer);
    EXPECT_EQ(writer.Ids(), version < 0x700F2 ? std::vector<LONG>{CClamping::kCountValue} : std::vector<LONG>{}) << version;
    if (version < 0x700F2) {
      EXPECT_EQ(writer.As<LONG>(CClamping::kCountValue), static_cast<LONG>(initial.size()) + 2);
    }
  }
  CRecordingWriter item;
  Item(group, a)->Enumerate(&item);
  EXPECT_EQ(item.Ids(), (std::vector<LONG>{CClampingItem::kFlagsValue, CClampingItem::kToEndValue, -1}));
  EXPECT_EQ(item.children.size(), 2u);

  // A file that names one criterion twice keeps the first item.
  CClampingItem* kept = Item(group, a);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_EQ(project->Create(static_cast<XDataUnknown*>(group), vlx::kClampingItemClass, a, nullptr), nullptr);
  }
  EXPECT_EQ(Item(group, a), kept);
  EXPECT_EQ(Ids(group).size(), initial.size() + 2);
}

TEST_F(ClampingTest, AddItemMakesACriterionAndPlacesItsItem) {
  CClamping* group = RulesOf(hierarchy.get());
  const LONG a = NewCriterion(), b = NewCriterion();
  XPtr<XChClampingItem> added;
  ASSERT_TRUE(group->AddItem(&added, Item(group, b)));
  EXPECT_TRUE(project->GetCriteria(added->GetId(), nullptr));
  EXPECT_EQ(Ids(group), After({a, added->GetId(), b}));
}
