// How many boxes a branch holds, as the split with a minimum branch size counts them.
#include <set>

#include "ModelFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "document/ChartSplit.h"
#include "vlx/XCommand.h"

namespace {

constexpr int32_t kCoManagerStyle = 20;
constexpr LONG kCoManager = 2;

TEST_F(ModelTest, ABranchCountsItsBoxesAndCoManagersTheBranchTheyShare) {
  // boss with the co-managers a and b, who share x (with z below it) and y.
  XPtr<XChPosition> boss = Add(top.get());
  XPtr<XChPosition> a = Add(boss.get()), b = Add(boss.get());
  CBranchLayout layout(CBranchLayout::M_STYLE);
  layout.style = kCoManagerStyle;
  Project()->ExecuteCommand(XCommand(MakeProperty(XP_BRANCH_LAYOUT, layout).get(), boss.get()));
  ASSERT_EQ(a->GetKind(), kCoManager);
  ASSERT_EQ(b->GetKind(), kCoManager);
  XPtr<XChPosition> x = Add(a.get()), y = Add(b.get());
  XPtr<XChPosition> z = Add(x.get());

  const std::set<XChPosition*> atX{x.get()};
  struct Case {
    const char* what;
    XChPosition* box;
    const std::set<XChPosition*>* stops;
    LONG count;
  };
  const Case cases[] = {
      {"the manager: both co-managers and their branch", boss.get(), nullptr, 5},
      {"a co-manager: the branch it shares", a.get(), nullptr, 3},
      {"the other co-manager: the same branch", b.get(), nullptr, 3},
      {"a co-manager down to a box of the stop set", a.get(), &atX, 2},
      {"the top: everything below it", top.get(), nullptr, 6},
      {"a box with nothing below it", z.get(), nullptr, 0},
  };
  for (const Case& test : cases)
    EXPECT_EQ(CChartSplit::CountBranchBoxes(test.box, test.stops), test.count) << test.what;
}

}  // namespace
