#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ZTChart/layout/BranchStyle.h"
#include "tests/support/LayoutFixture.h"
#include "tests/support/LayoutTreeGenerator.h"
#include "layout/LayoutMaker.h"
#include "layout/MakerFactory.h"

using namespace nsLayout;

namespace {

// The maker the factory picks for a box of this style with two regular subordinates.
int StyleLaidOut(int style, bool group = false) {
  CContourTree tree;
  CTestContour& box = tree.Add(nullptr);
  box.style = style;
  box.group = group;
  tree.Add(&box);
  tree.Add(&box);
  std::unique_ptr<CLayoutMaker> m(nsLayout::CreateMaker(&box, nullptr, nullptr));
  return m->m_nStyle;
}

}  // namespace

TEST(LayoutFactory, StyleTable) {
  struct Case {
    int style;
    bool group;
    int laidOut;
  } cases[] = {
      // The default, codes of no style and advanced styles of no arrangement: a tree.
      {ebsDefault, false, ebsTree},
      {25, false, ebsTree},
      {31, false, ebsTree},
      {ebsAdvanced | (4 << 8), false, ebsTree},
      {ebsAdvanced | (9 << 8), false, ebsTree},
      // A drawn box with an assistant style: the related regular style.
      {ebsAssistantTwoColumn, false, ebsTwoColumn},
      {ebsAssistantSuperiorBoxList, false, ebsSuperiorBoxList},
      {ebsAssistantColumnLeft, false, ebsOneColumnLeft},
      {ebsAssistantColumnRight, false, ebsOneColumn},
      {ebsAssistantBoxList, false, ebsBoxList},
      {ebsAssistantLineRight, false, ebsTreeRight},
      {ebsAssistantLineLeft, false, ebsTreeLeft},
      {ebsAssistantLineCenter, false, ebsTree},
      // A grouping node's superior box list: a box list.
      {ebsSuperiorBoxList, true, ebsBoxList},
      // The others keep their own.
      {ebsSuperiorBoxList, false, ebsSuperiorBoxList},
      {ebsOneColumn, false, ebsOneColumn},
      {ebsOneColumnLeft, false, ebsOneColumnLeft},
      {ebsOneColumnCenter, false, ebsOneColumnCenter},
      {ebsOneColumnLeftCenter, false, ebsOneColumnLeftCenter},
      {ebsList, false, ebsList},
      {ebsLeftList, false, ebsLeftList},
      {ebsBoxList, false, ebsBoxList},
      {ebsBoxListRight, false, ebsBoxListRight},
      {ebsBoxListLeft, false, ebsBoxListLeft},
      {ebsOneColumnEdge, false, ebsOneColumnEdge},
      {ebsOneColumnEdgeLeft, false, ebsOneColumnEdgeLeft},
      {ebsCoManager, false, ebsCoManager},
      {ebsTreeStagger, false, ebsTreeStagger},
      {ebsTwoColumn, false, ebsTwoColumn},
      {ebsFourColumn, false, ebsFourColumn},
      {ebsTwoColumnTree, false, ebsTwoColumnTree},
      {ebsFourColumnTree, false, ebsFourColumnTree},
      {ebsAdvanced, false, ebsAdvanced},
      {AdvancedStyle(ealColumnTree, 0), false, AdvancedStyle(ealColumnTree, 0)},
      {AdvancedStyle(ealBandLines, 0), false, AdvancedStyle(ealBandLines, 0)},
      {AdvancedStyle(ealBandTree, 0), false, AdvancedStyle(ealBandTree, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StyleLaidOut(c.style, c.group), c.laidOut) << "style " << c.style;
}

TEST(LayoutFactory, SuperiorBoxListBelowCoManagerIsBoxList) {
  CContourTree tree;
  CTestContour& root = tree.Add(nullptr);
  root.style = ebsCoManager;
  CTestContour& a = tree.Add(&root);
  tree.Add(&root);
  a.style = ebsSuperiorBoxList;
  tree.Add(&a);
  LayOut(tree);
  EXPECT_EQ(root.layoutStyle, ebsCoManager);
  EXPECT_EQ(a.layoutStyle, ebsBoxList);
}

TEST(LayoutFactory, LineAssistantSideFollowsOwnerIndexInColumns) {
  // An assistant group of style 149 under an owner that stands in a two-column parent.
  for (int ownerIndex : {0, 1, 2}) {
    CContourTree tree;
    CTestContour& root = tree.Add(nullptr);
    root.style = ebsTwoColumn;
    CTestContour* owner = nullptr;
    for (int i = 0; i < 3; ++i) {
      CTestContour& c = tree.Add(&root);
      if (i == ownerIndex)
        owner = &c;
    }
    owner->style = ebsTree;
    tree.Add(owner);
    CTestContour& assistants = tree.Add(owner);
    assistants.group = true;
    assistants.style = ebsAssistantLineRight;
    tree.Add(&assistants);
    LayOut(tree);
    EXPECT_EQ(assistants.layoutStyle, ownerIndex % 2 == 1 ? ebsAssistantLineRight : ebsAssistantLineLeft) << ownerIndex;
  }
}

TEST(LayoutFactory, CollapsedOrChildlessBoxGetsEmptyMakerThatKeepsAssistants) {
  CContourTree tree;
  CTestContour& root = tree.Add(nullptr);
  root.collapsed = true;
  CTestContour& hiddenChild = tree.Add(&root);
  EXPECT_EQ(StyleLaidOut(ebsTree), ebsTree);
  LayOut(tree);
  EXPECT_EQ(root.layoutStyle, ebsDefault);
  EXPECT_FALSE(hiddenChild.placed);

  CContourTree withAssistants;
  CTestContour& boss = withAssistants.Add(nullptr, 2.0, 1.0);
  CTestContour& group = withAssistants.Add(&boss);
  group.group = true;
  group.style = ebsAssistantColumnRight;
  CTestContour& a1 = withAssistants.Add(&group);
  CTestContour& a2 = withAssistants.Add(&group);
  LayOut(withAssistants);
  EXPECT_EQ(boss.layoutStyle, ebsDefault);
  EXPECT_EQ(group.layoutStyle, ebsAssistantColumnRight);
  EXPECT_GE(a1.extents.t, boss.extents.b);
  EXPECT_GE(a2.extents.t, a1.extents.b);
}

TEST(LayoutFactory, AssistantStyleOnTheRootGroupLaysOutAsItsRegularStyle) {
  for (int style : kAssistantStyles) {
    CContourTree tree;
    CTestContour& root = tree.Add(nullptr);
    root.group = true;
    root.style = style;
    CTestContour& a = tree.Add(&root);
    CTestContour& b = tree.Add(&root);
    LayOut(tree);
    EXPECT_TRUE(a.placed && b.placed) << style;
  }
}

TEST(LayoutPasses, SetupPassOnlySetsUpBoxes) {
  CContourTree tree;
  CTestContour& root = tree.Add(nullptr, 2.0, 1.0);
  root.style = ebsList;  // a list: fields on the left, children drawn without border or fill
  CTestContour& c = tree.Add(&root);
  nsLayout::DeleteLayout(nsLayout::DoLayout(&tree.Outline(), false));
  EXPECT_EQ(root.layoutStyle, ebsList);
  EXPECT_TRUE(root.fieldsLeft);
  EXPECT_EQ(c.boxBorder, 0);
  EXPECT_FALSE(c.boxFilled);
  EXPECT_EQ(root.groupBorder, 0);
  EXPECT_FALSE(root.placed || c.placed);
  EXPECT_TRUE(root.segments.empty());
}

TEST(LayoutPasses, FullPassPlacesEveryBox) {
  CContourTree tree;
  CTestContour& root = tree.Add(nullptr, 2.0, 1.0);
  CTestContour& a = tree.Add(&root);
  CTestContour& b = tree.Add(&root);
  tree.Add(&a);
  LayOut(tree);
  for (size_t i = 0; i < tree.Size(); ++i) {
    const CTestContour& n = tree.Node(i);
    EXPECT_TRUE(n.placed);
    EXPECT_GE(root.childExtents.r, n.extents.r);
    EXPECT_LE(root.childExtents.l, n.extents.l);
    EXPECT_GE(root.childExtents.b, n.extents.b);
  }
  EXPECT_LE(a.extents.r, b.extents.l);
}

TEST(LayoutPasses, SecondAssistantGroupFollowsTheFirst) {
  for (int style : kAssistantStyles) {
    CContourTree tree;
    CTestContour& boss = tree.Add(nullptr, 2.0, 1.0);
    tree.Add(&boss);
    CTestContour* assistants[2] = {};
    for (CTestContour*& a : assistants) {
      CTestContour& group = tree.Add(&boss);
      group.group = true;
      group.style = style;
      a = &tree.Add(&group);
    }
    LayOut(tree);
    for (size_t i = 0; i < tree.Size(); ++i)
      EXPECT_TRUE(tree.Node(i).placed) << style << " node " << i;
    const auto& a = assistants[0]->extents;
    const auto& b = assistants[1]->extents;
    EXPECT_TRUE(a.r <= b.l || b.r <= a.l || a.b <= b.t || b.b <= a.t) << style;
    EXPECT_EQ(assistants[1]->parent->layoutStyle, assistants[0]->parent->layoutStyle) << style;
  }
}

TEST(LayoutPasses, OrientationsTransformTheRectangles) {
  // Root 2 x 1 inch over one child 1 x 0.5 inch, no spacing: the child stands right below.
  auto run = [](int orientation) {
    auto tree = std::make_unique<CContourTree>();
    CTestContour& root = tree->Add(nullptr, 2.0, 1.0);
    tree->Add(&root, 1.0, 0.5);
    tree->Outline().orientation = orientation;
    LayOut(*tree);
    return tree;
  };
  auto down = run(0);
  EXPECT_DOUBLE_EQ(down->Node(1).extents.t, 1.0);
  auto right = run(1);
  // Left to right: the levels run along x, the boxes keep their own sizes and the child stands
  // beside the root, centred on it.
  EXPECT_DOUBLE_EQ(right->Node(0).extents.l, -1.0);
  EXPECT_DOUBLE_EQ(right->Node(0).extents.r, 1.0);
  EXPECT_DOUBLE_EQ(right->Node(1).extents.l, 1.0);
  EXPECT_DOUBLE_EQ(right->Node(1).extents.r, 2.0);
  EXPECT_DOUBLE_EQ(right->Node(1).extents.t, 0.25);
  EXPECT_DOUBLE_EQ(right->Node(1).extents.b, 0.75);
  auto left = run(2);
  EXPECT_DOUBLE_EQ(left->Node(0).extents.l, -1.0);
  EXPECT_DOUBLE_EQ(left->Node(1).extents.l, -2.0);
  EXPECT_DOUBLE_EQ(left->Node(1).extents.r, -1.0);
  EXPECT_DOUBLE_EQ(left->Node(1).extents.t, 0.25);
  auto up = run(3);
  // Bottom-up: the bottom of the root's whole outline becomes y = 0.
  EXPECT_DOUBLE_EQ(up->Node(0).childExtents.t, 0.0);
  EXPECT_DOUBLE_EQ(up->Node(1).extents.t, 0.0);
  EXPECT_DOUBLE_EQ(up->Node(0).extents.t, 0.5);
  EXPECT_DOUBLE_EQ(up->Node(0).extents.b, 1.5);
}

TEST(LayoutPasses, UnknownOrientationCountsAsTopDown) {
  CContourTree tree;
  CTestContour& root = tree.Add(nullptr, 2.0, 1.0);
  CTestContour& c = tree.Add(&root, 1.0, 0.5);
  tree.Outline().orientation = 7;
  LayOut(tree);
  EXPECT_DOUBLE_EQ(c.extents.t, 1.0);
}

TEST(LayoutPasses, DamagedSizesAreClamped) {
  CContourTree tree;
  CTestContour& root = tree.Add(nullptr, std::numeric_limits<double>::quiet_NaN(), 1e300);
  CTestContour& a = tree.Add(&root, -5.0, std::numeric_limits<double>::infinity());
  CTestContour& b = tree.Add(&root, 1e12, 1.0);
  root.space[2] = std::numeric_limits<double>::infinity();
  root.space[4] = -1e40;
  LayOut(tree);
  for (const CTestContour* n : {&root, &a, &b}) {
    EXPECT_TRUE(std::isfinite(n->extents.l) && std::isfinite(n->extents.r));
    EXPECT_TRUE(std::isfinite(n->extents.t) && std::isfinite(n->extents.b));
    EXPECT_LE(n->extents.r - n->extents.l, nsLayout::kMaxLayoutInches);
  }
  EXPECT_DOUBLE_EQ(a.extents.r - a.extents.l, 0.0);
}
