// Items dragged in a tree: where a drop puts them, with their branches, and the publish job's
// contents tree, which keeps charts among charts and sub-charts among their siblings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <string>

#include "platform/ui/Frame.h"
#include "wizard/CDragTree.h"
#include "wizard/publish/CProjectTree.h"

namespace {

// Tells what each drag ended with.
class CRecordingTree : public CDragTree {
public:
  void OnDragEnd(HTREEITEM result, bool moved) override {
    ends.push_back({result ? ToUtf8(GetItemText(result).str()) : std::string("none"), moved});
  }
  std::vector<std::pair<std::string, bool>> ends;
};

template <class Tree>
class DragTreeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 400), nullptr, 0));
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 380), &frame, 7));
    tree.WatchMouse();
    widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  }
  void TearDown() override { frame.DestroyWindow(); }

  HTREEITEM Find(const char* text) const {
    for (QTreeWidgetItemIterator it(widget); *it; ++it)
      if ((*it)->text(0) == QString::fromUtf8(text)) return reinterpret_cast<HTREEITEM>(*it);
    return nullptr;
  }
  // A point on the item's row: the left part or the right third, upper or lower half.
  POINT On(const char* text, bool rightThird, bool lowerHalf = false) const {
    const QRect row = widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(Find(text)));
    const int x = rightThird ? row.right() - 4 : row.left() + row.width() / 4;
    return POINT{x, lowerHalf ? row.bottom() - 2 : row.top() + 2};
  }
  void Drag(const char* text, POINT to) {
    tree.BeginDrag(Find(text), On(text, false));
    tree.DragOver(to, true);
    tree.Drop(to);
  }
  // The tree as text: each item, its children in brackets.
  std::string Shape(HTREEITEM parent = nullptr) const {
    std::string shape;
    for (HTREEITEM item = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) {
      if (!shape.empty()) shape += " ";
      shape += ToUtf8(tree.GetItemText(item).str());
      if (tree.GetChildItem(item)) shape += "(" + Shape(item) + ")";
    }
    return shape;
  }

  CFrameWnd frame;
  Tree tree;
  QTreeWidget* widget = nullptr;
};

class DragTreeTest : public DragTreeFixture<CRecordingTree> {
protected:
  void SetUp() override {
    DragTreeFixture::SetUp();
    for (const char* top : {"A", "B", "C", "D"}) tree.InsertItem(FromUtf8(top));
    for (const char* child : {"a1", "a2"}) tree.InsertItem(FromUtf8(child), Find("A"));
    tree.InsertItem(u"b1", Find("B"));
    tree.Expand(Find("A"), TVE_EXPAND);
  }
};

TEST_F(DragTreeTest, ADropGoesIntoBeforeOrAfterTheItemAndTheBranchGoesAlong) {
  struct Case {
    const char* what;
    const char* dragged;
    const char* onto;
    bool rightThird;
    const char* shape;
  } const cases[] = {
      {"on the right third: the first child", "B", "C", true, "A(a1 a2) C(B(b1)) D"},
      {"downwards among siblings: after", "A", "C", false, "C(B(b1)) A(a1 a2) D"},
      {"upwards among siblings: before", "D", "C", false, "D C(B(b1)) A(a1 a2)"},
      {"into another parent, upper half: before", "a2", "b1", false, "D C(B(a2 b1)) A(a1)"},
  };
  for (const Case& c : cases) {
    tree.Expand(Find("C"), TVE_EXPAND);
    tree.Expand(Find("B"), TVE_EXPAND);
    Drag(c.dragged, On(c.onto, c.rightThird));
    EXPECT_EQ(Shape(), c.shape) << c.what;
    ASSERT_FALSE(tree.ends.empty());
    EXPECT_EQ(tree.ends.back(), (std::pair<std::string, bool>{c.dragged, true})) << c.what;
    EXPECT_EQ(tree.GetSelectedItem(), Find(c.dragged)) << c.what;
  }
  EXPECT_TRUE(tree.IsExpanded(Find("A"))) << "a moved item stays open";
}

TEST_F(DragTreeTest, OffEveryItemNothingMovesAndExpandedSiblingsOpenAgain) {
  tree.BeginDrag(Find("B"), On("B", false));
  EXPECT_FALSE(tree.IsExpanded(Find("A"))) << "siblings close while an item is dragged";
  const POINT below{10, 370};
  tree.DragOver(below, true);
  tree.Drop(below);
  EXPECT_EQ(Shape(), "A(a1 a2) B(b1) C D");
  EXPECT_TRUE(tree.IsExpanded(Find("A")));
  ASSERT_EQ(tree.ends.size(), 1u);
  EXPECT_EQ(tree.ends[0], (std::pair<std::string, bool>{"none", false}));
}

TEST_F(DragTreeTest, TheMouseDragsAnItem) {
  QWidget* viewport = widget->viewport();
  const auto send = [&](QEvent::Type type, POINT at, Qt::MouseButtons buttons) {
    const QPointF point(at.x, at.y);
    QMouseEvent event(type, point, viewport->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  const POINT from = On("D", false), to = On("A", false);
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  send(QEvent::MouseMove, POINT{from.x, from.y - 12}, Qt::LeftButton);
  EXPECT_TRUE(tree.IsDragging());
  send(QEvent::MouseMove, to, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  EXPECT_FALSE(tree.IsDragging());
  EXPECT_EQ(Shape(), "D A(a1 a2) B(b1) C");
}

class ProjectTreeTest : public DragTreeFixture<CProjectTree> {
protected:
  void SetUp() override {
    DragTreeFixture::SetUp();
    const HTREEITEM charts = tree.InsertElement(u"Charts", CProjectTree::kHeading, 0, nullptr, true);
    const HTREEITEM first = tree.InsertElement(u"C1", CProjectTree::kChart, 1, charts, true);
    const HTREEITEM top = tree.InsertElement(u"S1", CProjectTree::kSubChart, 11, first, true);
    for (LONGLONG id : {12, 13}) tree.InsertElement(FromUtf8("S" + std::to_string(id - 10)), CProjectTree::kSubChart, id, top, true);
    tree.InsertElement(u"C2", CProjectTree::kChart, 2, charts, false);
    for (HTREEITEM item : {charts, first, top}) tree.Expand(item, TVE_EXPAND);
    tree.SetOnMoved([this](HTREEITEM item) { moved.push_back(tree.ItemOf(item)->id); });
  }
  std::vector<LONGLONG> moved;
};

TEST_F(ProjectTreeTest, ChartsStayAmongChartsAndSubChartsAmongTheirSiblings) {
  Drag("C2", On("C1", false));
  EXPECT_EQ(Shape(), "Charts(C2 C1(S1(S2 S3)))");
  EXPECT_FALSE(tree.GetCheck(Find("C2"))) << "the check box moves along";
  Drag("S3", On("S2", false));
  EXPECT_EQ(Shape(), "Charts(C2 C1(S1(S3 S2)))");
  EXPECT_EQ(moved, (std::vector<LONGLONG>{2, 13}));

  struct Refused {
    const char* what;
    const char* dragged;
    const char* onto;
    bool rightThird;
  } const refused[] = {
      {"a chart onto its own sub-chart", "C1", "S2", true},
      {"a sub-chart to another parent", "S2", "S1", false},
      {"a heading", "Charts", "C2", false},
  };
  for (const Refused& r : refused) {
    Drag(r.dragged, On(r.onto, r.rightThird));
    EXPECT_EQ(Shape(), "Charts(C2 C1(S1(S3 S2)))") << r.what;
  }
  EXPECT_EQ(moved.size(), 2u);
}

}  // namespace
