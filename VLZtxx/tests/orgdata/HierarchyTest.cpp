// The hierarchy as the project's current one, its rule items, and owners that keep a live child.
#include <gtest/gtest.h>

#include "VLZtxx/CProjectFileInfo.h"
#include "orgdata/tree/CRecord.h"
#include "tests/fixtures/BoxFakes.h"
#include "vlx/CClampingState.h"
#include "vlx/CHierarchyRange.h"

using namespace boxfakes;

namespace {

class HierarchyTest : public BoxTest {
protected:
  XPtr<vlx::CHierarchy> Second() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return XPtr<vlx::CHierarchy>(dynamic_cast<vlx::CHierarchy*>(
        project->Create(static_cast<XDataUnknown*>(scenario.get()), vlx::kHierarchyClass, 2, nullptr)));
  }
  CProjectFileInfo Info() {
    CProjectFileInfo info;
    project->GetInfo(info, CProjectFileInfo::kMaskKeys);
    return info;
  }
  static CHierarchyRange Range(LONG first, double from, const char16_t* text) {
    CHierarchyRange range;
    range.first = first, range.second = first + 1, range.from = from, range.to = from * 2;
    range.text1 = text, range.flags = 3;
    return range;
  }
  static void ExpectRange(const CHierarchyRange& range, LONG first, double from, const char16_t* text) {
    EXPECT_EQ(range.first, first);
    EXPECT_EQ(range.second, first == -1 ? -1 : first + 1);
    EXPECT_DOUBLE_EQ(range.from, from);
    EXPECT_DOUBLE_EQ(range.to, from * 2);
    EXPECT_EQ(range.text1, CString(text));
    EXPECT_EQ(range.flags, first == -1 ? 0u : 3u);
  }
};

}  // namespace

// A second object of a filed id arrives without the factory's collision check (a replayed or
// copied object): the owner refuses it and the live one stays filed and attached.
TEST_F(HierarchyTest, AnOwnerRefusesASecondChildOfAFiledId) {
  const LONG unit = Unit();
  XPtr<XChRecord> first;
  ASSERT_TRUE(hierarchy->GetRecord(unit, &first));
  XPtr<vlx::CRecord> second(new vlx::CRecord(hierarchy.get(), unit));
  project->NotifyCreated(static_cast<XDataUnknown*>(second.get()));
  EXPECT_TRUE(second->IsNotAttached());
  XPtr<XChRecord> found;
  ASSERT_TRUE(hierarchy->GetRecord(unit, &found));
  EXPECT_EQ(found.get(), first.get());
  EXPECT_FALSE(dynamic_cast<vlx::CRecord*>(first.get())->IsNotAttached());

  // The same child filed again is no second entry.
  auto* record = dynamic_cast<vlx::CRecord*>(first.get());
  EXPECT_TRUE(hierarchy->AcceptChild(record));
  XPtr<XIterator> records;
  hierarchy->EnumRecords(&records);
  EXPECT_EQ(records->GetSize(), 1);
}

TEST_F(HierarchyTest, TheCurrentHierarchyAndItsRangeAreTheProjectsAndOnlyTheCurrentOneSetsTheRange) {
  auto second = Second();
  ASSERT_TRUE(second);
  EXPECT_FALSE(hierarchy->IsCurrent());
  EXPECT_EQ(Info().key1, -1);
  EXPECT_EQ(Info().key2, -1);

  const CHierarchyRange range = Range(4, 1.5, u"view");
  hierarchy->MakeCurrent(&range);
  EXPECT_TRUE(hierarchy->IsCurrent());
  EXPECT_FALSE(second->IsCurrent());
  const LONGLONG key = hierarchy->GetKey64();
  EXPECT_EQ(Info().key1, static_cast<LONG>(key & 0xFFFFFFFF));
  EXPECT_EQ(Info().key2, -48);
  ExpectRange(Info().range, 4, 1.5, u"view");

  const CHierarchyRange other = Range(9, 3.0, u"other");
  hierarchy->MakeCurrent(&other);  // already current: the range stays
  ExpectRange(Info().range, 4, 1.5, u"view");
  EXPECT_FALSE(second->SetCurrentRange(&other));
  EXPECT_FALSE(hierarchy->SetCurrentRange(nullptr));
  ExpectRange(Info().range, 4, 1.5, u"view");
  EXPECT_TRUE(hierarchy->SetCurrentRange(&other));
  ExpectRange(Info().range, 9, 3.0, u"other");

  second->MakeCurrent(nullptr);  // another hierarchy without a range resets it
  EXPECT_TRUE(second->IsCurrent());
  EXPECT_FALSE(hierarchy->IsCurrent());
  ExpectRange(Info().range, -1, 0.0, u"");
}

TEST_F(HierarchyTest, DeletingTheCurrentHierarchyEmptiesItAndUndoMakesItCurrentWithItsRange) {
  auto second = Second();
  const CHierarchyRange range = Range(2, 0.5, u"kept");
  second->MakeCurrent(&range);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->NotifyDeleted(static_cast<XDataUnknown*>(second.get()));
  }
  EXPECT_EQ(Info().key1, -1);
  ExpectRange(Info().range, -1, 0.0, u"");
  project->GetUpdateCycle().UndoRedo(-1);
  EXPECT_TRUE(second->IsCurrent());
  ExpectRange(Info().range, 2, 0.5, u"kept");
  project->GetUpdateCycle().UndoRedo(1);
  EXPECT_FALSE(second->IsCurrent());
  EXPECT_EQ(Info().key2, -1);
}

TEST_F(HierarchyTest, ARuleItemOfTheHierarchyGoesIntoTheHolderAndHandsOutItsDesign) {
  CClampingState holder;
  XPtr<vlx::XObj> target;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    hierarchy->CreateClampingItem(holder, &target);
  }
  ASSERT_TRUE(target);
  ASSERT_TRUE(holder.item);
  XPtr<XDataUnknown> design(target.get());
  ASSERT_TRUE(design);
  EXPECT_TRUE(design->GetClassId() == vlx::kBoxDesignClass || design->GetClassId() == vlx::kDesignListClass);
  auto* item = dynamic_cast<vlx::CDataUnknown*>(design.get())->GetOwner();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetClassId(), vlx::kClampingItemClass);
  EXPECT_EQ(XPtr<XDataUnknown>(holder.item.get()).get(), static_cast<XDataUnknown*>(item));
  EXPECT_EQ(item->GetOwner(), static_cast<vlx::CDataUnknown*>(hierarchy.get()));
  XPtr<XIterator> clampings;
  ASSERT_TRUE(hierarchy->EnumRelated(vlx::kClampingClass, &clampings));
  EXPECT_EQ(clampings->GetSize(), 1);
}

TEST_F(HierarchyTest, TheInformationRecordTellsProtectionVersionAndOfficesByMask) {
  Unit();
  Unit();
  CProjectFileInfo plain;
  project->GetInfo(plain, 0);
  EXPECT_EQ(plain.flags, 14u);
  EXPECT_EQ(plain.fileVersion, 0xF2u);  // not asked
  EXPECT_EQ(plain.key3, -1);
  EXPECT_EQ(plain.fileType, project->GetFileType());
  EXPECT_EQ(plain.productName, project->GetIdentity().GetProductText());

  XVariant password;
  password.SetString(u"line\rbreak");
  project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, password);
  CProjectFileInfo full;
  project->GetInfo(full, CProjectFileInfo::kMaskVersion | CProjectFileInfo::kMaskThirdKey);
  EXPECT_EQ(full.flags, 14u | vlx::CProject::kPasswordWithBreak);
  EXPECT_EQ(full.fileVersion, 0x700F2u);
  EXPECT_EQ(full.key3, 2);  // the offices of every scenario

  project->GetIdentity().SetOpenPassword(u"users");  // read from a protected file
  project->GetInfo(full, 0);
  EXPECT_EQ(full.flags, 14u | 48u);
}

// Below the first chart's top box: assistants first, a group's members last first, no co-managers.
TEST_F(HierarchyTest, TheTopListFollowsTheFirstChartsTopBox) {
  const LONG a1 = Unit(), a2 = Unit(), m1 = Unit(), m2 = Unit(), last = Unit();
  auto assistants = Box(Root(), Group(), 0, vlx::CPosition::kAssistantsStyle);
  Box(assistants, a1);
  Box(assistants, a2);
  auto department = Box(Root(), Group());
  Box(department, m1);
  Box(department, m2);
  Box(Root(), last);
  MakeChart(20);  // a later chart has no say

  XPtr<XIterator> down;
  EXPECT_EQ(hierarchy->EnumDown(&down), 5);
  std::vector<LONG> ids;
  XPtr<vlx::XObj> element;
  while (down->GetNext(&element)) ids.push_back(XPtr<XChRecord>(element.get())->GetId());
  EXPECT_EQ(ids, (std::vector<LONG>{a1, a2, m2, m1, last}));
}
