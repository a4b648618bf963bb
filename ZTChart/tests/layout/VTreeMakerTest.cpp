#include <gtest/gtest.h>

#include "ZTChart/layout/BranchStyle.h"
#include "tests/support/LayoutFixture.h"

using namespace nsLayout;

namespace {

// A root 2 x 1 inch with children of the given widths (0.5 inch high), 0.25 inch between
// siblings, 0.125 inch from box to bus and from bus to children.
struct CBranch {
  CContourTree tree;
  CTestContour* root;
  std::vector<CTestContour*> kids;

  CBranch(int style, std::vector<double> widths) {
    root = &tree.Add(nullptr, 2.0, 1.0);
    root->style = style;
    root->space[0] = root->space[1] = 0.125;
    root->space[2] = 0.25;
    for (double w : widths)
      kids.push_back(&tree.Add(root, w, 0.5));
  }
};

}  // namespace

TEST(VTreeMaker, OneChildHangsUnderTheInPointWithOneLine) {
  CBranch b(ebsTree, {1.0});
  LayOut(b.tree);
  EXPECT_DOUBLE_EQ(CentreX(*b.kids[0]), CentreX(*b.root));
  EXPECT_DOUBLE_EQ(b.kids[0]->extents.t, 1.25);
  ASSERT_EQ(b.root->segments.size(), 1u);
  const CTestSegment& line = *b.root->Segment(0);
  EXPECT_EQ(line.kind, 1);
  EXPECT_DOUBLE_EQ(line.y1, 1.0);
  EXPECT_DOUBLE_EQ(line.y2, 1.25);
  EXPECT_FALSE(line.autoHide);  // leads to a shown box
  EXPECT_FALSE(b.root->displaced);
}

TEST(VTreeMaker, LineAttachesNoCloserThanTwelveUnitsToTheEndChildren) {
  // "Tree Right" attaches at the right end of the children's outline, clamped to 12 units
  // inside the last child's centre.
  CBranch right(ebsTreeRight, {1.0, 1.0});
  LayOut(right.tree);
  EXPECT_NEAR(CentreX(*right.root), CentreX(*right.kids[1]) - 12 / 144.0, 1e-9);
  EXPECT_TRUE(right.root->displaced);
  CBranch left(ebsTreeLeft, {1.0, 1.0});
  LayOut(left.tree);
  EXPECT_NEAR(CentreX(*left.root), CentreX(*left.kids[0]) + 12 / 144.0, 1e-9);
  // "Tree" centres the children's row under the box.
  CBranch centre(ebsTree, {1.0, 1.0, 1.0});
  LayOut(centre.tree);
  EXPECT_NEAR(CentreX(*centre.root), CentreX(*centre.kids[1]), 1e-9);
  EXPECT_NEAR(centre.kids[1]->extents.l - centre.kids[0]->extents.r, 0.25, 1e-9);
}

TEST(VTreeMaker, CloseChildrenUseHalfTheirDistanceAsMargin) {
  CBranch b(ebsTreeRight, {0.05, 0.05});
  b.root->space[2] = 0.0;
  LayOut(b.tree);
  const double mid = (CentreX(*b.kids[0]) + CentreX(*b.kids[1])) / 2;
  EXPECT_NEAR(CentreX(*b.root), mid, 1 / 144.0);
}

TEST(VTreeMaker, StaggerPutsFirstAndThirdInTheFirstRow) {
  CBranch b(ebsTreeStagger, {1.0, 1.0, 1.0});
  b.root->space[3] = 0.25;  // row gap
  CTestContour& grandchild = b.tree.Add(b.kids[0], 1.0, 0.5);
  LayOut(b.tree);
  EXPECT_DOUBLE_EQ(b.kids[0]->extents.t, b.kids[2]->extents.t);
  EXPECT_NEAR(b.kids[1]->extents.t, b.kids[0]->extents.b + 0.25, 1e-9);
  // The subtree of the first row starts below the second row.
  EXPECT_GE(grandchild.extents.t, b.kids[1]->extents.b);
}

TEST(VTreeMaker, RowAlignmentOfUnequalBoxes) {
  auto run = [](int alignmentWord) {
    auto b = std::make_unique<CBranch>(0, std::vector<double>{1.0, 1.0});
    b->kids[1]->height = 1.0;
    b->tree.Outline().alignment = alignmentWord;
    LayOut(b->tree);
    return b;
  };
  auto top = run(1);
  EXPECT_DOUBLE_EQ(top->kids[0]->extents.t, top->kids[1]->extents.t);
  auto middle = run(2);
  EXPECT_DOUBLE_EQ(middle->kids[0]->extents.t + middle->kids[0]->extents.b,
                   middle->kids[1]->extents.t + middle->kids[1]->extents.b);
  auto bottom = run(3);
  EXPECT_DOUBLE_EQ(bottom->kids[0]->extents.b, bottom->kids[1]->extents.b);
}

TEST(VTreeMaker, AllChildrenDemotedStandHalfAnInchLower) {
  CBranch normal(ebsTree, {1.0, 1.0});
  LayOut(normal.tree);
  CBranch demoted(ebsTree, {1.0, 1.0});
  for (CTestContour* k : demoted.kids) {
    k->demote = true;
    k->group = true;
    demoted.tree.Add(k, 1.0, 0.5);
  }
  nsLayout::DeleteLayout(nsLayout::DoLayout(&demoted.tree.Outline(), false));
  EXPECT_EQ(demoted.kids[0]->demoteLevelOut, 1);
  EXPECT_EQ(demoted.kids[1]->demoteLevelOut, 1);
  LayOut(demoted.tree);
  EXPECT_NEAR(demoted.kids[0]->children[0]->extents.t, normal.kids[0]->extents.t + 0.5, 1e-9);
}

TEST(VTreeMaker, DemotedGroupDeeperThanTheBranchIsCut) {
  CBranch b(ebsTree, {1.0});
  CTestContour& g = b.tree.Add(b.root);
  g.group = true;
  g.demote = true;
  g.demoteLevelIn = 5;
  CTestContour& inGroup = b.tree.Add(&g, 1.0, 0.5);
  CTestContour& deepest = b.tree.Add(b.kids[0], 1.0, 0.5);  // the first chain is two boxes deep
  nsLayout::DeleteLayout(nsLayout::DoLayout(&b.tree.Outline(), false));
  EXPECT_EQ(g.demoteLevelOut, 2);
  LayOut(b.tree);
  // The group hangs beside the branch, at the level of the deepest box of the chain.
  EXPECT_GE(inGroup.extents.l, b.kids[0]->extents.r);
  EXPECT_DOUBLE_EQ(inGroup.extents.t, deepest.extents.t);
}

TEST(VTreeMaker, UpDrillChildWidensTheGapAboveTheChildren) {
  CBranch b(ebsTree, {1.0, 1.0});
  b.kids[1]->upDrill = true;
  b.tree.Outline().drillWidth = 0.25;
  b.tree.Outline().drillHeight = 0.5;
  LayOut(b.tree);
  EXPECT_NEAR(b.kids[0]->extents.t, 1.0 + 0.125 + 0.5, 1e-9);
}

TEST(VTreeMaker, CoManagersWithoutSharedGroupAttachMidway) {
  CBranch b(ebsCoManager, {1.0, 2.0});
  LayOut(b.tree);
  EXPECT_NEAR(CentreX(*b.root), (CentreX(*b.kids[0]) + CentreX(*b.kids[1])) / 2, 1 / 144.0);
}

TEST(VTreeMaker, CoManagersShareTheGroupBelowThem) {
  CBranch b(ebsCoManager, {1.0, 1.0, 1.0});
  CTestContour& shared = *b.kids[0];
  shared.group = true;
  CTestContour& sub = b.tree.Add(&shared, 1.0, 0.5);
  b.tree.Add(b.kids[1], 1.0, 2.0);
  LayOut(b.tree);
  EXPECT_GT(sub.extents.t, b.kids[1]->children[0]->extents.b);
  EXPECT_NEAR(CentreX(sub), CentreX(*b.root), 1 / 144.0);
}

TEST(VTreeMaker, LinesThroughHiddenBoxesShowOnlyWhenABoxBelowIsShown) {
  CBranch b(ebsTree, {1.0, 1.0});
  b.kids[0]->hidden = true;  // with a shown box below it
  CTestContour& below = b.tree.Add(b.kids[0], 1.0, 0.5);
  b.kids[1]->hidden = true;  // a hidden leaf
  LayOut(b.tree);
  for (const auto& s : b.kids[0]->segments)
    EXPECT_FALSE(s->autoHide) << "kind " << s->kind;
  EXPECT_TRUE(below.placed);
  for (const auto& s : b.root->segments) {
    if (s->target == b.kids[1])
      EXPECT_TRUE(s->autoHide) << "kind " << s->kind;
    else
      EXPECT_FALSE(s->autoHide) << "kind " << s->kind;
  }
}
