// Rules under a profile: each rule's box design holds the looks of the profile and one list per
// profile item, also for items added later.
#include <gtest/gtest.h>

#include <set>

#include "BoxFakes.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/profiles/CProfile.h"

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

// What every profile item's list holds at least: the value's text and its shadow.
bool ShowsText(const std::set<LONG>& kinds) { return kinds.count(XP_TEXT) && kinds.count(XP_TEXT_SHADOW); }

}  // namespace

TEST_F(ProfileRulesTest, ARuleDesignHoldsTheProfilesLooksAndOneListPerItem) {
  const LONG a = NewField(), b = NewField(), c = NewField();
  const auto profile = NewProfile({a, b});
  ASSERT_TRUE(profile);
  const LONG before = NewCriterion();
  XPtr<XChBoxDesign> design = RuleDesign(profile.get(), before);
  ASSERT_TRUE(design);
  const std::set<LONG> general = Kinds(design, -1);
  for (LONG kind : {XP_BOX, XP_BOX_SHADOW}) EXPECT_TRUE(general.count(kind)) << kind;
  for (LONG kind : {XP_LINE, XP_L6_POS, XP_POS_LAYOUT}) EXPECT_FALSE(general.count(kind)) << kind;  // a chart's only
  for (LONG key : {a, b}) EXPECT_TRUE(ShowsText(Kinds(design, key))) << key;
  EXPECT_EQ(Kinds(design, c), std::set<LONG>{-99});  // not shown by the profile

  // An item added later, and a rule made after it, both get the item's list.
  ASSERT_TRUE(profile->CreateProfileItem(nullptr, c, nullptr));
  EXPECT_TRUE(ShowsText(Kinds(design, c)));
  EXPECT_TRUE(ShowsText(Kinds(RuleDesign(profile.get(), NewCriterion()), c)));
}

