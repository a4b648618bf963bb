// The single rule item of a chart, a hierarchy and a profile: made into the caller's holder, and a
// new one takes the place of the one held without leaving it behind.
#include <functional>

#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/CClampingState.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"

using namespace chartfixture;

namespace {

using MakeRule = std::function<void(CClampingState&)>;

class RuleItemTest : public ChartTest {
protected:
  XPtr<vlx::CDataUnknown> Make(const MakeRule& make) {
    CClampingState holder;
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      make(holder);
    }
    return XPtr<vlx::CDataUnknown>(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(holder.item.get()).get()));
  }
};

}  // namespace

TEST_F(RuleItemTest, ANewRuleItemReplacesTheHeldOneUndoably) {
  XPtr<vlx::CChart> chart = NewChart();
  XPtr<XChProfile> profile;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateProfile(&profile);
  }
  ASSERT_TRUE(chart && profile);
  XPtr<XChBoxDesign> design;
  XPtr<vlx::XObj> target;
  const std::pair<const char*, MakeRule> holders[] = {
      {"chart", [&](CClampingState& h) { chart->CreateRuleItem(h, &design); }},
      {"hierarchy", [&](CClampingState& h) { hierarchy->CreateClampingItem(h, &target); }},
      {"profile", [&](CClampingState& h) { profile->CreateClampingItem(h, &design); }},
  };
  for (const auto& [name, make] : holders) {
    SCOPED_TRACE(name);
    const XPtr<vlx::CDataUnknown> first = Make(make);
    ASSERT_TRUE(first);
    vlx::CDataUnknown* const owner = first->GetOwner();
    const XPtr<vlx::CDataUnknown> second = Make(make);
    ASSERT_TRUE(second && second != first);
    EXPECT_TRUE(first->IsDeleted());  // gone with its design, not left attached
    EXPECT_FALSE(second->IsDeleted());
    EXPECT_EQ(second->GetOwner(), owner);
    Undo();
    EXPECT_TRUE(second->IsDeleted());
    EXPECT_FALSE(first->IsDeleted());
    // The owner refuses a second live item offered beside the one it holds.
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    EXPECT_EQ(project->Create(static_cast<XDataUnknown*>(owner), vlx::kClampingItemClass, 0, nullptr), nullptr);
    EXPECT_FALSE(first->IsDeleted());
  }
}
