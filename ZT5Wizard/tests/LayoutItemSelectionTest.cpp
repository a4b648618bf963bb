// The designer's selection over a real layout: the click rules, runs and cell rectangles after
// the layout changed, and merging and splitting cells.
#include "DesignerFixture.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "sheets/designer/LayoutItemSelection.h"

namespace designer {
namespace {

class LayoutItemSelectionTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    layout = MakeLayout(3, 3);
    selection.setLayout(layout.get());
  }
  CCellRect OnlyRect() {
    EXPECT_EQ(selection.entries().size(), 1u);
    auto* cells = selection.entries().empty() ? nullptr : dynamic_cast<CCellSel*>(selection.entries()[0].get());
    EXPECT_NE(cells, nullptr);
    return cells ? cells->rect() : CCellRect{};
  }
  void Span(LONG row, LONG column, LONG across, LONG down) {
    ASSERT_TRUE(SetSpans(CellAt(layout.get(), {row, column}).get(), across, down));
  }

  XPtr<vlxl6::ILSBoxLayout> layout;
  CLayoutItemSelection selection;
};

TEST_F(LayoutItemSelectionTest, ClicksAddReplaceAndExtend) {
  vlxl6::ILSItem* a = Place(layout.get(), 0, 0, -1);
  vlxl6::ILSItem* b = Place(layout.get(), 0, 0, -1);
  vlxl6::ILSItem* c = Place(layout.get(), 1, 1, -1);
  EXPECT_FALSE(selection.click(nullptr, false, false));  // nothing on nothing
  EXPECT_TRUE(selection.click(a, false, false));
  // Ctrl on the only selected item keeps it (its entry appended again); Ctrl on another adds it.
  EXPECT_TRUE(selection.click(a, false, true));
  EXPECT_EQ(selection.entries().size(), 1u);
  EXPECT_TRUE(selection.click(c, false, true));
  EXPECT_EQ(selection.itemCount(), 2);
  // A plain click replaces; Shift in the same cell runs to the item.
  selection.click(a, false, false);
  selection.click(b, true, false);
  EXPECT_EQ(selection.entries().size(), 1u);
  EXPECT_TRUE(selection.contains(a) && selection.contains(b) && !selection.contains(c));
  // Shift into another cell spans the cells, widened to the merged cell it touches.
  Span(1, 1, 2, 2);
  selection.click(c, true, false);
  EXPECT_EQ(OnlyRect(), (CCellRect{0, 0, 3, 3}));
  EXPECT_TRUE(selection.click(nullptr, false, false));
  EXPECT_TRUE(selection.empty());
}

TEST_F(LayoutItemSelectionTest, EntriesFollowTheLayout) {
  vlxl6::ILSItem* a = Place(layout.get(), 0, 0, -1);
  vlxl6::ILSItem* b = Place(layout.get(), 0, 0, -1);
  selection.click(a, false, false);
  selection.click(b, true, false);
  // The run's last item dragged to another cell: the run shrinks to its first item.
  ASSERT_TRUE(CellAt(layout.get(), {2, 2})->InsertItem(0, b, nullptr));
  selection.normalize();
  EXPECT_TRUE(selection.contains(a));
  EXPECT_FALSE(selection.contains(b));
  // A rectangle past the last column after a column went is cut back to the grid.
  selection.click(ItemAt(layout.get(), 0, 0), false, false);
  selection.click(ItemAt(layout.get(), 2, 2), true, false);
  ASSERT_TRUE(layout->DeleteColumn(2));
  selection.normalize();
  EXPECT_EQ(OnlyRect(), (CCellRect{0, 0, 2, 3}));
}

TEST_F(LayoutItemSelectionTest, MergeStatesAndMergingAnEmptyCorner) {
  Place(layout.get(), 0, 1, -1);
  Place(layout.get(), 1, 0, -1);
  Place(layout.get(), 1, 1, -1);
  const auto select = [&](CCellPos from, CCellPos to) {
    selection.clear();
    selection.add(XPtr<ISelItem>(new CCellSel(layout.get(), from, to)));
  };
  int state = -1;
  select({0, 0}, {0, 0});
  EXPECT_FALSE(selection.canMerge(state));  // one cell
  select({0, 0}, {1, 1});
  EXPECT_TRUE(selection.canMerge(state));
  EXPECT_EQ(state, 0);
  // The corner is empty: the first cell in reading order that is not gives it its items.
  const std::string before = Cells(layout.get());
  ASSERT_TRUE(selection.merge(true));
  LONG across = 0, down = 0;
  SpansOf(CellAt(layout.get(), {0, 0}).get(), across, down);
  EXPECT_EQ(std::pair(across, down), (std::pair<LONG, LONG>(2, 2)));
  EXPECT_EQ(ItemCount(CellAt(layout.get(), {0, 0}).get()), 1) << before << " -> " << Cells(layout.get());
  EXPECT_TRUE(selection.canMerge(state));
  EXPECT_EQ(state, 1);
  select({0, 0}, {2, 2});
  EXPECT_TRUE(selection.canMerge(state));
  EXPECT_EQ(state, 2);
  // Splitting gives every cell of the rectangle spans of one.
  ASSERT_TRUE(selection.merge(false));
  EXPECT_TRUE(MergedCells(layout.get()).empty());
}

// What enables the page's buttons: items covered, and whether a sub-box is among them; the
// placeholder of an empty cell counts for nothing.
TEST_F(LayoutItemSelectionTest, CountsOfTheCoveredItems) {
  vlxl6::ILSItem* subBox = Place(layout.get(), 0, 0, -2);
  vlxl6::ILSItem* text = Place(layout.get(), 1, 0, -1);
  ASSERT_TRUE(subBox && text);
  EXPECT_EQ(selection.countItems(layout.get()), 0);
  EXPECT_FALSE(selection.hasFilledLayout(layout.get()));
  selection.click(subBox, false, false);
  EXPECT_EQ(selection.countItems(layout.get()), 1);
  EXPECT_TRUE(selection.hasFilledLayout(layout.get()));
  selection.click(text, false, true);
  EXPECT_EQ(selection.countItems(layout.get()), 2);
  selection.click(ItemAt(layout.get(), 2, 2), false, false);  // an empty cell's placeholder
  EXPECT_EQ(selection.countItems(layout.get()), 0);
}

// Item styles: the first copied, the others intersected; a picture field never takes the label.
TEST_F(LayoutItemSelectionTest, TheItemStylePass) {
  const LONG photo = NewField(u"Photo", efsPicture), name = NewField(u"Name");
  vlxl6::ILSItem* picture = Place(layout.get(), 0, 0, photo);
  vlxl6::ILSItem* field = Place(layout.get(), 1, 0, name);
  selection.click(picture, false, false);
  selection.click(field, false, true);
  CL6ItemStyle shown(CL6ItemStyle::M_LABEL_SHOWN | CL6ItemStyle::M_TRUNCATED);
  shown.itemFlags = CL6ItemStyle::F_LABEL_SHOWN | CL6ItemStyle::F_TRUNCATED;
  selection.writeItemStyle(shown);
  EXPECT_EQ(ItemFlags(field) & (kShowLabelFlag | kTruncateFlag), kShowLabelFlag | kTruncateFlag);
  EXPECT_EQ(ItemFlags(picture) & (kShowLabelFlag | kTruncateFlag), kTruncateFlag);
  CL6ItemStyle read;
  ASSERT_TRUE(selection.readItemStyle(read));
  EXPECT_TRUE(read.members & CL6ItemStyle::M_TRUNCATED);
  EXPECT_FALSE(read.members & CL6ItemStyle::M_LABEL_SHOWN);  // they differ
  EXPECT_FALSE(selection.noItemCanShowLabel());
  selection.click(picture, false, false);
  EXPECT_TRUE(selection.noItemCanShowLabel());
}

}  // namespace
}  // namespace designer
