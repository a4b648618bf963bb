#include <gtest/gtest.h>

#include "ZTChart/layout/BranchStyle.h"
#include "tests/support/LayoutFixture.h"
#include "layout/BandingMaker.h"
#include "layout/ColumnGrid.h"
#include "layout/LayoutMaker.h"
#include "layout/MakerFactory.h"
#include "layout/MultiColumnMaker.h"

using namespace nsLayout;

namespace {

constexpr double U = 1 / 144.0;  // one layout unit in inches

struct CBranch {
  CContourTree tree;
  CTestContour* root;
  std::vector<CTestContour*> kids;

  CBranch(int style, int count, double w = 1.0, double h = 0.5, double rootW = 2.0, double rootH = 1.0) {
    root = &tree.Add(nullptr, rootW, rootH);
    root->style = style;
    for (int i = 0; i < count; ++i)
      kids.push_back(&tree.Add(root, w, h));
  }
};

}  // namespace

TEST(OneColumnMaker, LineLeavesAQuarterOfTheShorterSideFromTheEdge) {
  CBranch b(ebsOneColumn, 2, 1.0, 0.5, 200 * U, 100 * U);
  MakerTree m = LayOut(b.tree);
  EXPECT_EQ(m->m_ptOut.x - m->m_rcBox.left, 25);
  EXPECT_NEAR(b.kids[0]->extents.l, b.root->extents.l + 25 * U, 1e-9);
  EXPECT_GE(b.kids[1]->extents.t, b.kids[0]->extents.b);
  CBranch edge(ebsOneColumnEdge, 1, 1.0, 0.5, 200 * U, 100 * U);
  edge.root->connectorWidth = 4 * U;
  MakerTree e = LayOut(edge.tree);
  EXPECT_EQ(e->m_ptOut.x - e->m_rcBox.left, 2);
  CBranch left(ebsOneColumnLeft, 1, 1.0, 0.5, 200 * U, 100 * U);
  MakerTree l = LayOut(left.tree);
  EXPECT_EQ(l->m_rcBox.right - l->m_ptOut.x, 25);
  EXPECT_LT(left.kids[0]->extents.r, left.root->extents.r);
}

TEST(OneColumnMaker, ChildBelowASubtreeKeepsTheSubtreeGap) {
  CBranch b(ebsOneColumn, 2);
  b.root->space[4] = 0.25;  // subtree gap
  CTestContour& sub = b.tree.Add(b.kids[0]);
  LayOut(b.tree);
  EXPECT_GE(b.kids[1]->extents.t, sub.extents.b + 0.25 - 1e-9);
}

TEST(OneColumnMaker, AssistantColumnPushesTheOwnersSubordinatesDown) {
  CBranch b(ebsTree, 1);
  CTestContour& group = b.tree.Add(b.root);
  group.group = true;
  group.style = ebsAssistantColumnRight;
  CTestContour& a1 = b.tree.Add(&group);
  CTestContour& a2 = b.tree.Add(&group);
  LayOut(b.tree);
  EXPECT_GE(a1.extents.t, b.root->extents.b);
  EXPECT_GE(a1.extents.l, CentreX(*b.root));
  EXPECT_GE(b.kids[0]->extents.t, a2.extents.b);
}

// A box with no other subordinates lays out the assistants of each of its groups, even when its
// last group has none.
TEST(OneColumnMaker, EveryAssistantGroupOfABoxIsLaidOut) {
  CContourTree tree;
  CTestContour& boss = tree.Add(nullptr, 2.0, 1.0);
  CTestContour& first = tree.Add(&boss);
  first.group = true;
  first.style = ebsAssistantColumnRight;
  CTestContour& a1 = tree.Add(&first);
  CTestContour& a2 = tree.Add(&first);
  CTestContour& last = tree.Add(&boss);
  last.group = true;
  last.style = ebsAssistantColumnRight;
  LayOut(tree);
  EXPECT_TRUE(a1.placed);
  EXPECT_TRUE(a2.placed);
  EXPECT_GE(a1.extents.t, boss.extents.b);
}

TEST(MultiColumnMaker, TwoColumnsPutTheFirstAndThirdLeft) {
  CBranch b(ebsTwoColumn, 3);
  b.root->space[2] = 0.125;
  LayOut(b.tree);
  EXPECT_DOUBLE_EQ(b.kids[0]->extents.r, b.kids[2]->extents.r);
  EXPECT_LT(b.kids[0]->extents.r, b.kids[1]->extents.l);
  EXPECT_GT(b.kids[2]->extents.t, b.kids[0]->extents.t);
  EXPECT_DOUBLE_EQ(b.kids[0]->extents.t, b.kids[1]->extents.t);
  // The spine lies under the box, midway between the columns.
  EXPECT_NEAR((b.kids[0]->extents.r + b.kids[1]->extents.l) / 2, CentreX(*b.root), U);
}

TEST(MultiColumnMaker, FourColumnsWithThreeChildrenUseTwoPairs) {
  CBranch b(ebsFourColumn, 3);
  std::unique_ptr<CLayoutMaker> m(nsLayout::CreateMaker(b.root, nullptr, nullptr));
  nsLayout::CLayoutContext context;
  m->Build(&context);
  EXPECT_EQ(dynamic_cast<nsLayout::CMultiColumnMaker&>(*m).ColumnsUsed(), 4);
}

TEST(MultiColumnMaker, RowsStartBelowTheDeepestSubtreeAbove) {
  CBranch b(ebsTwoColumnTree, 4);
  CTestContour& deep = b.tree.Add(b.kids[1], 1.0, 2.0);
  LayOut(b.tree);
  EXPECT_GE(b.kids[2]->extents.t, deep.extents.b);
  EXPECT_GE(b.kids[3]->extents.t, deep.extents.b);
  EXPECT_LE(b.kids[0]->extents.r, b.kids[1]->extents.l);
}

// The spine variants and the banding tree on one row of two: the box of the right child, and
// then the subordinates of both, hang below the spine's end.
const int kSpineStyles[] = {ebsTwoColumnTree, AdvancedStyle(ealColumnTree, 1), AdvancedStyle(ealBandTree, 1)};

struct CSpineRow {
  CContourTree tree;
  CTestContour* kids[2];
  CTestContour* subs[2] = {};

  CSpineRow(int style, int leftStyle) {
    CTestContour& root = tree.Add(nullptr);
    root.style = style;
    for (CTestContour*& k : kids)
      k = &tree.Add(&root);
    kids[0]->style = leftStyle;
    kids[1]->style = ebsOneColumnLeft;
    for (int i = 0; i < 5; ++i)
      for (CTestContour* c : {&root, kids[0], kids[1]})
        c->space[i] = 0.25;
    for (int k = leftStyle == ebsOneColumn ? 0 : 1; k < 2; ++k)
      subs[k] = &tree.Add(kids[k], 2.0, 0.5);
  }
};

TEST(MultiColumnMaker, TreeRightChildOfTheLastRowOnlyClearsTheSpine) {
  for (int style : kSpineStyles) {
    CSpineRow row(style, ebsDefault);
    LayOut(row.tree);
    EXPECT_NEAR(row.kids[1]->extents.l, 36 * U, 1e-9) << style;
    EXPECT_NEAR(row.kids[1]->extents.r, 180 * U, 1e-9) << style;
    EXPECT_NEAR(row.kids[0]->extents.r, -36 * U, 1e-9) << style;
  }
}

TEST(MultiColumnMaker, TreeSubtreesOfTheLastRowArePackedAcrossTheSpine) {
  for (int style : kSpineStyles) {
    CSpineRow row(style, ebsOneColumn);
    LayOut(row.tree);
    EXPECT_GE(row.subs[1]->extents.l, row.subs[0]->extents.r + 0.25 - 1e-9) << style;
    EXPECT_LE(row.kids[0]->extents.r, row.kids[1]->extents.l) << style;
  }
}

TEST(MultiColumnMaker, BalanceSharesTheAmount) {
  struct Case {
    int a, b, g, a2, b2;
  } cases[] = {{10, 2, 4, 10, 6}, {10, 8, 6, 12, 12}, {10, 8, 7, 13, 12}, {2, 10, 4, 6, 10}, {8, 10, 7, 13, 12}};
  for (const Case& c : cases) {
    int a = c.a, b = c.b;
    nsLayout::Balance(a, b, c.g);
    EXPECT_EQ(a, c.a2) << c.a << " " << c.b << " " << c.g;
    EXPECT_EQ(b, c.b2);
    EXPECT_EQ(a + b, c.a + c.b + c.g);
  }
}

TEST(BandingMaker, RowsAndPairLimitMakeTheGrid) {
  CBranch b(AdvancedStyle(ealBandLines, 2), 5);
  const int rows[] = {1, 1, 1, 2, 2};
  for (int i = 0; i < 5; ++i)
    b.kids[static_cast<size_t>(i)]->row = rows[i];
  std::unique_ptr<CLayoutMaker> m(nsLayout::CreateMaker(b.root, nullptr, nullptr));
  nsLayout::CLayoutContext context;
  m->Build(&context);
  auto& band = dynamic_cast<nsLayout::CBandingMaker&>(*m);
  int r = 0, c = 0;
  band.GetGridSize(r, c);
  ASSERT_EQ(r, 2);
  ASSERT_EQ(c, 4);
  const int expected[2][4] = {{0, 1, 2, -1}, {3, 4, -1, -1}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      CLayoutMaker* cell = band.CellAt(row, col);
      EXPECT_EQ(cell ? cell->m_nIndex : -1, expected[row][col]) << row << "," << col;
    }
  LayOut(b.tree);
  EXPECT_GE(b.kids[3]->extents.t, b.kids[0]->extents.b);
}

TEST(BandingMaker, CentredRowAndNarrowGrid) {
  // Three in one row, tree column limit 8, centred: [a, b, c, -].
  CBranch centred(AdvancedStyle(ealBandTree, 4, kShortRowCentred), 3);
  std::unique_ptr<CLayoutMaker> m(nsLayout::CreateMaker(centred.root, nullptr, nullptr));
  nsLayout::CLayoutContext context;
  m->Build(&context);
  auto& band = dynamic_cast<nsLayout::CBandingMaker&>(*m);
  int r = 0, c = 0;
  band.GetGridSize(r, c);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(c, 4);
  EXPECT_EQ(band.CellAt(0, 0), m->Child(0));
  EXPECT_EQ(band.CellAt(0, 3), nullptr);
  // Rows 1 and 2 with pair limit 3: two columns, one box a row.
  CBranch narrow(AdvancedStyle(ealBandLines, 3), 2);
  narrow.kids[1]->row = 1;
  std::unique_ptr<CLayoutMaker> n(nsLayout::CreateMaker(narrow.root, nullptr, nullptr));
  n->Build(&context);
  dynamic_cast<nsLayout::CBandingMaker&>(*n).GetGridSize(r, c);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(c, 2);
  LayOut(narrow.tree);
  EXPECT_GE(narrow.kids[1]->extents.t, narrow.kids[0]->extents.b);
}

TEST(BoxListMaker, RightListStartsItsBoxesPastTheGapAndBorder) {
  CBranch b(ebsBoxListRight, 3, 100 * U, 50 * U);
  b.root->space[2] = 20 * U;
  b.root->borderWidth[1] = 4 * U;
  MakerTree m = LayOut(b.tree);
  const double out = m->m_ptOut.x * U;
  for (CTestContour* k : b.kids)
    EXPECT_NEAR(k->extents.l, out + 24 * U, 1e-9);
  EXPECT_NEAR(b.root->groupRect.l, out + 20 * U, 1e-9);
  EXPECT_NEAR(b.root->groupRect.r, out + 128 * U, 1e-9);
  EXPECT_EQ(b.root->groupBorder, 2);
  EXPECT_GT(b.kids[1]->extents.t, b.kids[0]->extents.t);
}

TEST(BoxListMaker, SuperiorListWiderThanItsBoxWidensTheBox) {
  CBranch b(ebsSuperiorBoxList, 2, 3.0, 0.5, 1.0, 0.5);
  LayOut(b.tree);
  EXPECT_GE(b.root->extents.r - b.root->extents.l, 3.0);
  EXPECT_EQ(b.root->groupBorder, 3);
  EXPECT_GE(b.kids[0]->extents.t, b.root->extents.b);
}

// In both tree makers a row's piece of the trunk takes its line style on condition of the trunk
// piece of the row below, so that the trunk keeps one look down to its last row.
TEST(TreeMakers, EachTrunkPieceIsConditionedOnThePieceBelow) {
  struct Case {
    const char* maker;
    int style, children;
  };
  for (const Case& c :
       {Case{"multi-column tree", ebsTwoColumnTree, 3}, Case{"banding tree", AdvancedStyle(ealBandTree, 1), 2}}) {
    CBranch b(c.style, c.children);
    b.kids.back()->row = 1;  // the banding rows come from the row numbers
    LayOut(b.tree);
    CTestSegment *stem = nullptr, *lower = nullptr;
    for (CTestSegment* s : b.root->segments) {
      if (s->kind == 0) stem = s;
      if (s->kind == 3 && s->target == b.kids.back()) lower = s;
    }
    ASSERT_TRUE(stem && lower) << c.maker;
    EXPECT_EQ(stem->nextSegment, lower) << c.maker;
  }
}

// A short last row, centred or moved right, still joins each of its boxes to the trunk.
TEST(TreeMakers, EveryBoxOfAShortLastRowGetsItsLine) {
  for (int shift : {0, 0x20, 0x40})
    for (int children : {5, 6, 7}) {
      CBranch b(AdvancedStyle(ealColumnTree, 2, shift), children);
      LayOut(b.tree);
      for (size_t k = 0; k < b.kids.size(); ++k) {
        int lines = 0;
        for (CTestSegment* s : b.root->segments) lines += s->target == b.kids[k];
        EXPECT_GT(lines, 0) << shift << " " << children << " " << k;
      }
    }
}

// With one superior assistant list the owner heads it and is widened to it; with two, both lists
// stand below the owner, which keeps its width.
TEST(BoxListMaker, OnlyASingleSuperiorAssistantListWidensItsOwner) {
  for (int lists : {1, 2}) {
    CBranch b(ebsTree, 1, 1.0, 0.5, 100 * U, 50 * U);
    for (int i = 0; i < lists; ++i) {
      CTestContour& group = b.tree.Add(b.root);
      group.group = true;
      group.style = ebsAssistantSuperiorBoxList;
      b.tree.Add(&group, 144 * U, 50 * U);
    }
    LayOut(b.tree);
    const double width = b.root->extents.r - b.root->extents.l;
    if (lists == 1) EXPECT_GT(width, 100 * U + 1e-9);
    else EXPECT_NEAR(width, 100 * U, 1e-9);
  }
}

TEST(DrillMaker, ReservesTheDrillMarkBelowTheBox) {
  CContourTree tree;
  CTestContour& box = tree.Add(nullptr, 2.0, 1.0);
  box.downDrill = true;
  tree.Add(&box);
  tree.Outline().drillWidth = 0.25;
  tree.Outline().drillHeight = 0.125;
  MakerTree m = LayOut(tree);
  EXPECT_DOUBLE_EQ(box.childExtents.b, 1.0 + 18 * U);
  EXPECT_DOUBLE_EQ(box.childExtents.l, -1.0);  // the box itself is wider than the mark
  const nsLayout::LRect& mark = m->m_rectsSub.Rect();
  EXPECT_EQ(mark.Width(), 36);
  EXPECT_EQ(mark.Height(), 18);
  EXPECT_EQ(mark.left + 18, m->m_ptOut.x);
  EXPECT_EQ(mark.top, m->m_rcBox.bottom);

  box.drillLabel = true;
  box.drillLabelHeight = 0.25;
  box.drillLabelPlace = 1;
  MakerTree labelled = LayOut(tree);
  EXPECT_EQ(labelled->m_rectsSub.Rect().right, labelled->m_rcBox.right);
  EXPECT_EQ(labelled->m_rectsSub.Rect().Height(), 36);
}

TEST(LineAssistMaker, CentreGroupSplitsTheAssistants) {
  for (int count : {3, 4}) {
    CContourTree tree;
    CTestContour& boss = tree.Add(nullptr, 2.0, 1.0);
    CTestContour& group = tree.Add(&boss);
    group.group = true;
    group.style = ebsAssistantLineCenter;
    std::vector<CTestContour*> a;
    for (int i = 0; i < count; ++i)
      a.push_back(&tree.Add(&group));
    LayOut(tree);
    const int left = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
      if (i < left)
        EXPECT_LE(a[static_cast<size_t>(i)]->extents.r, boss.extents.l) << count << " " << i;
      else
        EXPECT_GE(a[static_cast<size_t>(i)]->extents.l, boss.extents.r) << count << " " << i;
      EXPECT_DOUBLE_EQ(a[static_cast<size_t>(i)]->extents.t, boss.extents.t);
    }
  }
}

TEST(FreeFormMaker, BoxBelowRightOfTheBusIsEnteredAtItsLeftPoint) {
  CBranch b(ebsTree, 1);
  CTestContour& ff = b.tree.Add(b.root);
  ff.freeForm = true;
  nsLayout::DeleteLayout(nsLayout::DoLayout(&b.tree.Outline(), false));
  MakerTree m(nsLayout::DoLayout(&b.tree.Outline(), true));
  // The chart root puts the box at the user's place before finishing.
  ff.Extents(6.0, 4.0, 7.0, 4.5);
  nsLayout::FinishLayout(m.get());
  std::vector<CTestSegment*> route;
  for (CTestSegment* s : b.root->segments)
    if (s->flags & 2)
      route.push_back(s);
  ASSERT_EQ(route.size(), 2u);
  const CTestSegment& down = *route[0];
  const CTestSegment& in = *route[1];
  EXPECT_DOUBLE_EQ(down.x1, down.x2);     // leaves downward ...
  EXPECT_DOUBLE_EQ(down.y2, 4.25);        // ... to the height of the left point,
  EXPECT_DOUBLE_EQ(in.x1, down.x1);       // through the corner (start x, left y)
  EXPECT_DOUBLE_EQ(in.x2, 6.0);           // into the left point
  EXPECT_DOUBLE_EQ(in.y2, 4.25);
  EXPECT_EQ(in.prev, &down);
  EXPECT_EQ(in.flags & 0xe, 2 | 8);
}

// The root's own maker stands outside the layout's arena; what it makes for a free-form root must
// still go with the layout (the sanitizer build reports a leak otherwise).
TEST(FreeFormMaker, AFreeFormRootIsLaidOutWithItsChildren) {
  CBranch b(ebsTree, 2);
  b.root->freeForm = true;
  LayOut(b.tree);
  for (const CTestContour* kid : b.kids) {
    EXPECT_TRUE(kid->placed);
    EXPECT_GE(kid->extents.t, b.root->extents.b);
  }
}

TEST(FreeFormMaker, PreferredTopEntryWins) {
  CBranch b(ebsTree, 1);
  CTestContour& ff = b.tree.Add(b.root);
  ff.freeForm = true;
  ff.freeFormFlags = 0x200;
  nsLayout::DeleteLayout(nsLayout::DoLayout(&b.tree.Outline(), false));
  MakerTree m(nsLayout::DoLayout(&b.tree.Outline(), true));
  ff.Extents(6.0, 4.0, 7.0, 4.5);
  nsLayout::FinishLayout(m.get());
  const CTestSegment* last = nullptr;
  for (CTestSegment* s : b.root->segments)
    if (s->flags & 2)
      last = s;
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(last->x2, 6.5);
  EXPECT_DOUBLE_EQ(last->y2, 4.0);
}
