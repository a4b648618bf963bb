// Rules under a profile: each rule's box design holds the looks of the profile and one list per
// profile item, also for items added later.
#include <gtest/gtest.h>

#include <set>

#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/profiles/CProfile.h"
#include "tests/fixtures/BoxFakes.h"
#include "vlx/CClampingState.h"

using namespace projectfakes;

namespace {

std::set<LONG> Kinds(XChBoxDesign* design, LONG key) {
  std::set<LONG> kinds;
  XPtr<XChDesignList> list;
  XPtr<XIterator> items;
  if (!design || !design->GetDesignList(key, &list) || !list) return {-99};
  list->EnumItems(&items);
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next) && next;) {
    CDesignItemStyle style(CDesignItemStyle::M_DESIGN_CODE);
    if (XPtr<XChDesignItem> item(next.get()); item && item->GetStyle(style)) kinds.insert(style.designCode);
  }
  return kinds;
}

class ProfileRulesTest : public ::testing::Test {
protected:
  LONG NewField() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    return made ? made->GetId() : -1;
  }
  XPtr<vlx::CProfile> NewProfile(std::initializer_list<LONG> fields) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> made;
    project->CreateProfile(&made);
    for (LONG field : fields) made->CreateProfileItem(nullptr, field, nullptr);
    return XPtr<vlx::CProfile>(dynamic_cast<vlx::CProfile*>(made.get()));
  }
  LONG NewCriterion() {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return project->CreateCriteria(nullptr, -1);
  }
  // The box design of the profile's rule for the criterion.
  XPtr<XChBoxDesign> RuleDesign(vlx::CProfile* profile, LONG criterion) {
    XPtr<XChClamping> rules;
    XPtr<XChClampingItem> rule;
    XPtr<XChBoxDesign> design;
    if (profile->GetClamping(&rules) == 1 && rules->GetItem(criterion, &rule)) rule->GetBoxDesign(&design);
    return design;
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

// What the list of a profile item showing a text holds: the item's look, its label and its text.
std::set<LONG> TextItemKinds() { return {XP_TEXT, XP_TEXT_SHADOW, XP_LABEL_TEXT, XP_PROFILE_ITEM}; }

}  // namespace

TEST_F(ProfileRulesTest, ARuleDesignHoldsTheProfilesLooksAndOneListPerItem) {
  const LONG a = NewField(), b = NewField(), c = NewField();
  const auto profile = NewProfile({a, b});
  ASSERT_TRUE(profile);
  const LONG before = NewCriterion();
  XPtr<XChBoxDesign> design = RuleDesign(profile.get(), before);
  ASSERT_TRUE(design);
  EXPECT_EQ(Kinds(design, -1), (std::set<LONG>{XP_BOX, XP_BOX_SHADOW, XP_PROFILE}));  // no chart kinds
  for (LONG key : {a, b}) EXPECT_EQ(Kinds(design, key), TextItemKinds()) << key;
  EXPECT_EQ(Kinds(design, c), std::set<LONG>{-99});  // not shown by the profile

  // An item added later, and a rule made after it, both get the item's list.
  ASSERT_TRUE(profile->CreateProfileItem(nullptr, c, nullptr));
  EXPECT_EQ(Kinds(design, c), TextItemKinds());
  EXPECT_EQ(Kinds(RuleDesign(profile.get(), NewCriterion()), c), TextItemKinds());
}

// A field that turns into a picture field turns its lists in every rule of the profile, its own
// rule too, to the picture's looks; a field the profile does not show changes none.
TEST_F(ProfileRulesTest, RulesFollowTheTypeOfTheFieldsTheProfileShows) {
  const LONG shown = NewField(), other = NewField();
  const auto profile = NewProfile({shown});
  const LONG criterion = NewCriterion();
  CClampingState holder;
  XPtr<XChBoxDesign> own;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    profile->CreateClampingItem(holder, &own);
  }
  ASSERT_TRUE(own);
  XPtr<XChClampingItem> held(holder.item.get());
  XPtr<XChBoxDesign> heldDesign;
  ASSERT_TRUE(held && held->GetBoxDesign(&heldDesign));  // the holder gets the new item
  EXPECT_EQ(heldDesign, own);

  for (LONG field : {shown, other}) {
    XPtr<XChFieldDef> def;
    ASSERT_TRUE(project->GetFieldDef(field, &def));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const DWORD picture = efsPicture;
    dynamic_cast<vlx::CDataUnknown*>(def.get())->SetValueById(20, &picture, 0);
  }
  const std::set<LONG> pictureKinds = {XP_LABEL_TEXT, XP_PROFILE_ITEM, XP_IMAGE, XP_IMAGE_SHADOW};
  for (XChBoxDesign* design : {RuleDesign(profile.get(), criterion).get(), own.get()}) {
    EXPECT_EQ(Kinds(design, shown), pictureKinds);
    EXPECT_EQ(Kinds(design, other), std::set<LONG>{-99});
  }
  // An item added now, and a rule made now, take the picture's looks at once.
  ASSERT_TRUE(profile->CreateProfileItem(nullptr, other, nullptr));
  XPtr<XChBoxDesign> later = RuleDesign(profile.get(), NewCriterion());
  for (LONG field : {shown, other}) EXPECT_TRUE(Kinds(later, field).count(XP_IMAGE)) << field;
}


// The profile's own rule hears of its items as the clampings' rules do.
TEST_F(ProfileRulesTest, TheProfilesOwnRuleGainsAndLosesTheListsOfItems) {
  const LONG shown = NewField(), later = NewField();
  const auto profile = NewProfile({shown});
  CClampingState holder;
  XPtr<XChBoxDesign> own;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    profile->CreateClampingItem(holder, &own);
  }
  ASSERT_TRUE(own);
  EXPECT_EQ(Kinds(own, later), std::set<LONG>{-99});
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(profile->CreateProfileItem(nullptr, later, nullptr));
  }
  EXPECT_EQ(Kinds(own, later), TextItemKinds());
  XPtr<XDataUnknown> item;
  ASSERT_TRUE(profile->FindRelated(vlx::kProfileItemClass, later, &item));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(item.get());
  }
  EXPECT_EQ(Kinds(own, later), std::set<LONG>{-99});
  EXPECT_EQ(Kinds(own, shown), TextItemKinds());
}
