#include <gtest/gtest.h>

#include <string>

#include "HierarchyFixture.h"
#include "ZT5Wizard/PeerBuilders.h"

namespace {

struct PeerBuildersTest : HierarchyFixture {
  // A boss over three siblings whose dept reads A, B and A, one with a subordinate of its own.
  void SetUp() override {
    HierarchyFixture::SetUp();
    Records({{u"Boss", u"1", u"", u"A"},
             {u"X", u"2", u"1", u"A"},
             {u"Y", u"3", u"1", u"B"},
             {u"Z", u"4", u"1", u"A"},
             {u"W", u"5", u"4", u"A"},
             {u"V", u"6", u"1", u""}});
    Build();
  }
};

TEST_F(PeerBuildersTest, SiblingsWithTheSameValueFormAGroup) {
  MakeGroupsParams params;
  params.fieldId = dept;
  RunGroupPass(project.get(), params);
  // The project keeps the boxes left out in a department of their own beside the group.
  EXPECT_EQ(Tree(), "Boss*(#6(Y V) #6(X Z(W)))");
}

TEST_F(PeerBuildersTest, AlsoWithoutPeersASingleValueFormsItsOwnGroup) {
  MakeGroupsParams params{dept, false, true, nullptr};
  RunGroupPass(project.get(), params);
  // A set that is all of a box's subordinates (W alone) is arranged in place.
  EXPECT_EQ(Tree(), "Boss*(#6(V) #6(X Z(W)) #6(Y))");
}

TEST_F(PeerBuildersTest, LeavesOnlyKeepsManagersOut) {
  MakeGroupsParams params{dept, true, false, nullptr};
  RunGroupPass(project.get(), params);
  EXPECT_EQ(Tree(), "Boss*(X Y Z(W) V)");
}

TEST_F(PeerBuildersTest, AMultiRecordBoxMarksItsPositions) {
  MakeMrbParams params;
  params.fieldId = dept;
  RunMrbPass(project.get(), params);
  CSetMrb builder(&params);
  XPtr<XChPosition> x = Find("X"), z = Find("Z");
  EXPECT_FALSE(builder.Refresh({x, z}, project.get(), false)) << "both carry the flag already";
  EXPECT_FALSE(builder.IsSelect(nullptr));
  EXPECT_EQ(builder.GetFieldId(), dept);
  EXPECT_EQ(CSetMrb(nullptr).GetFieldId(), -1);
}

}  // namespace
