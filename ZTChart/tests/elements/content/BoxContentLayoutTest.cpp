// The content of a box laid out from a real box-content layout: its elements and their places
// in the cells, the gridlines and the cells beside the grid.
#include "tests/support/BoxContentFixture.h"

#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "ZTChart/elements/styles/CZTShape.h"

using namespace elements;

namespace {

constexpr double kPoint = 1.0 / 72;

class BoxContentLayoutTest : public BoxContentTest {
protected:
  // Lays the box's content out in the layout, in the width asked for.
  CZTBoxLayoutInfo& LayOut(vlxl6::ILSBoxLayout* layout, double width = 0.0) {
    box = Built(person);
    EXPECT_TRUE(box);
    CDSize size(width, 0.0);
    box->FieldsLayout(&request, size, layout);
    return *box->GetBoxLayoutInfo();
  }
  CZTBox* box = nullptr;
  CLayoutInfo request;
};

TEST_F(BoxContentLayoutTest, GridlinesTakeTheRoomOfTheirLines) {
  // Every boundary of a layout's grid has a separator line; the gridline keeps room beside it.
  struct Case {
    LONG rows, columns;
  };
  for (const Case& c : {Case{1, 1}, Case{1, 3}, Case{3, 2}}) {
    XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(c.rows, c.columns);
    CZTBoxLayoutInfo& content = LayOut(layout.get());
    double width = 0.0, height = 0.0;
    CLineStyle line;
    for (LONG i = 0; i + 1 < c.columns; ++i) {
      ASSERT_TRUE(layout->GetColumnSeparator(i, line));
      EXPECT_NEAR(content.GetVGridlineWidth(i), line.width + 4 * kPoint, 1e-9);
      width += line.width + 4 * kPoint;
    }
    for (LONG i = 0; i + 1 < c.rows; ++i) {
      ASSERT_TRUE(layout->GetRowSeparator(i, line));
      EXPECT_NEAR(content.GetHGridlineHeight(i), line.width + 2 * kPoint, 1e-9);
      height += line.width + 2 * kPoint;
    }
    EXPECT_NEAR(content.GetAddInsideWidth(), width, 1e-9) << c.rows << "x" << c.columns;
    EXPECT_NEAR(content.GetAddInsideHeight(), height, 1e-9) << c.rows << "x" << c.columns;
    // Outside the grid's boundaries there is no gridline.
    EXPECT_EQ(content.GetVGridlineWidth(c.columns - 1), 0.0);
    EXPECT_EQ(content.GetHGridlineHeight(-1), 0.0);
  }
  // Without a line a vertical gridline keeps 5 points, a horizontal one nothing.
  EXPECT_NEAR(CZTBoxLayoutInfo::GetLineSpace(nullptr, false), 5 * kPoint, 1e-12);
  EXPECT_EQ(CZTBoxLayoutInfo::GetLineSpace(nullptr, true), 0.0);
}

TEST_F(BoxContentLayoutTest, ANarrowBoxIsWidenedForItsSymbols) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  CZTBoxLayoutInfo& content = LayOut(layout.get(), 0.05);
  // The dotted-line report mark is the widest symbol: 13 pixels of the screen.
  EXPECT_NEAR(content.GetGivenWidth(), 1.5 * 13 / 96, 1e-9);
  EXPECT_GE(content.GetSize().cx, content.GetGivenWidth() - 1e-9);
  LayOut(layout.get(), 2.0);
  EXPECT_DOUBLE_EQ(box->GetBoxLayoutInfo()->GetGivenWidth(), 2.0);
}

TEST_F(BoxContentLayoutTest, ItemsKnowTheirPlaceInTheirCell) {
  const LONG name = NewField(u"Name");
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 2);
  vlxl6::ILSItem* field = Place(layout.get(), 0, 0, name);
  vlxl6::ILSItem* caption = Place(layout.get(), 0, 0, -1);
  vlxl6::ILSItem* alone = Place(layout.get(), 1, 0, -1);
  vlxl6::ILSItem* merged = Place(layout.get(), 0, 1, -1);
  Span(layout.get(), 0, 1, 1, 2);
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  struct Case {
    vlxl6::ILSItem* item;
    int type, row, column;
    bool first, last, merge;
  };
  for (const Case& c : {Case{field, eztField, 0, 0, true, false, false}, Case{caption, eztLabel, 0, 0, false, true, false},
                        Case{alone, eztLabel, 1, 0, true, true, false}, Case{merged, eztLabel, 0, 1, true, true, true}}) {
    CZTBoxElement* element = content.Find(c.item);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetType(), c.type);
    EXPECT_EQ(element->GetGridRow(), c.row);
    EXPECT_EQ(element->GetGridCol(), c.column);
    EXPECT_EQ(element->IsLeftCellField(), c.first) << c.row << c.column;
    EXPECT_EQ(element->IsRightCellField(), c.last) << c.row << c.column;
    EXPECT_EQ(element->IsMerge(), c.merge) << c.row << c.column;
  }
  EXPECT_TRUE(content.IsHasMergedCells());
  EXPECT_TRUE(static_cast<CZTField*>(content.Find(field))->IsLeftmostField());
  // Plain labels are numbered in layout order, from 0 for each box.
  EXPECT_EQ(static_cast<CZTLabel*>(content.Find(caption))->GetOrder(), 0);
  EXPECT_EQ(static_cast<CZTLabel*>(content.Find(merged))->GetOrder(), 1);
  EXPECT_EQ(static_cast<CZTLabel*>(content.Find(alone))->GetOrder(), 2);
  EXPECT_EQ(content.GetPeerColWidth(0), -1.0);
  // The merged cell spans both rows and the gridline between them.
  const CDSize cell = content.GetCellSize(content.Find(merged), CDSize(3.0, 1.0));
  EXPECT_NEAR(cell.cy, content.GetRowHeight(0) + content.GetRowHeight(1) + content.GetHGridlineHeight(0), 1e-9);
}

TEST_F(BoxContentLayoutTest, AnInvisibleGridlineBelowACellBelongsToIt) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(3, 1);
  vlxl6::ILSItem* top = Place(layout.get(), 0, 0, -1);
  vlxl6::ILSItem* middle = Place(layout.get(), 1, 0, -1);
  CLineStyle line(CLineStyle::M_STYLE);
  line.style = LINE_NONE;
  ASSERT_TRUE(layout->SetRowSeparator(0, line));
  line.style = LINE_SOLID;
  ASSERT_TRUE(layout->SetRowSeparator(1, line));
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  const CDSize box(2.0, 1.0);
  EXPECT_NEAR(content.GetCellSize(content.Find(top), box).cy, content.GetRowHeight(0) + content.GetHGridlineHeight(0), 1e-9);
  EXPECT_NEAR(content.GetCellSize(content.Find(middle), box).cy, content.GetRowHeight(1), 1e-9);
}

TEST_F(BoxContentLayoutTest, CellsBesideTheGridSplitTheBoxInHalves) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  ASSERT_TRUE(layout->InsertRow(0, -4));
  ASSERT_TRUE(layout->InsertRow(0, -2));
  struct Case {
    LONG column;
    bool right, above;
  };
  const Case cases[] = {{-4, false, true}, {-3, true, true}, {-2, false, false}, {-1, true, false}};
  std::vector<vlxl6::ILSItem*> items;
  for (const Case& c : cases) items.push_back(Place(layout.get(), 0, c.column, -1));
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  ASSERT_GT(content.GetBelowHeight(), 0.0);
  const CDPoint area(1.0, 2.0);
  const CDSize size(3.0, 1.5);
  CBoxStyle look;
  person->GetBoxStyle(look, 1);
  const double border = CZTShape::GetBorderWidth(look);
  for (size_t i = 0; i < items.size(); ++i) {
    const Case& c = cases[i];
    const CZTBoxElement* element = content.Find(items[i]);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->IsAbove(), c.above);
    const CDPoint origin = content.GetCellOrigin(element, area, CDPoint(5.0, 5.0), size);
    EXPECT_DOUBLE_EQ(origin.x, (c.right ? 2.5 : 1.0) + border) << c.column;
    EXPECT_NEAR(origin.y, c.above ? 2.0 : 2.0 + 1.5 - content.GetBelowHeight() + 4 * kPoint, 1e-9) << c.column;
    EXPECT_DOUBLE_EQ(content.GetCellSize(element, size).cx, 1.5);
  }
}

TEST_F(BoxContentLayoutTest, TheCellWalkTakesTheRowsBesideTheGridFirstAndPassesOverEmptyCells) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 2);
  const auto walked = [&] {
    std::vector<vlxl6::ILSItem*> items;
    CCellWalk walk(layout.get());
    while (vlxl6::ILSItem* item = walk.Next()) items.push_back(item);
    return items;
  };
  EXPECT_TRUE(walked().empty());
  vlxl6::ILSItem* first = Place(layout.get(), 0, 1, -1);
  vlxl6::ILSItem* second = Place(layout.get(), 1, 0, -1);
  vlxl6::ILSItem* third = Place(layout.get(), 1, 0, -1);
  ASSERT_TRUE(layout->InsertRow(0, -4));
  ASSERT_TRUE(layout->InsertRow(0, -4));
  ASSERT_TRUE(layout->InsertRow(0, -2));
  // Rows beside the grid with nothing in them: the walk starts in the grid.
  EXPECT_EQ(CCellWalk(layout.get()).GetRow(), 0);
  EXPECT_EQ(walked(), (std::vector{first, second, third}));
  vlxl6::ILSItem* belowRight = Place(layout.get(), 0, -1, -1);
  vlxl6::ILSItem* aboveRight = Place(layout.get(), 1, -3, -1);
  vlxl6::ILSItem* aboveLeft = Place(layout.get(), 1, -4, -1);
  EXPECT_EQ(walked(), (std::vector{aboveLeft, aboveRight, belowRight, first, second, third}));
  EXPECT_EQ(CCellWalk(nullptr).Next(), nullptr);
}

TEST_F(BoxContentLayoutTest, TheTopAndBottomFieldsOfTheGridGiveTheirMiddles) {
  const LONG name = NewField(u"Name");
  const LONG title = NewField(u"Title");
  const LONG note = NewField(u"Note");
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 1);
  ASSERT_TRUE(layout->InsertRow(0, -2));
  vlxl6::ILSItem* upper = Place(layout.get(), 0, 0, name);
  vlxl6::ILSItem* lower = Place(layout.get(), 1, 0, title);
  Place(layout.get(), 0, -2, note);  // below the box: not counted
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  box->SetPosition(1.0, 2.0);
  box->SetAdjustedSize(3.0, 2.0);
  CDPoint origin, text;
  CDSize boxSize, textSize;
  box->GetBoxAndTextPosition(origin, boxSize, text, textSize);
  for (auto [item, position] : {std::pair{upper, box->GetTopFieldPosition()}, std::pair{lower, box->GetBottomFieldPosition()}}) {
    const auto* field = static_cast<CZTField*>(content.Find(item));
    const CDPoint cell = content.GetCellOrigin(field, origin, text, boxSize);
    EXPECT_NEAR(position.x, cell.x + field->GetOrigin().x, 1e-9);
    EXPECT_NEAR(position.y, cell.y + field->GetOrigin().y + field->GetSize().cy / 2, 1e-9);
  }
  EXPECT_LT(box->GetTopFieldPosition().y, box->GetBottomFieldPosition().y);
  // Without fields, the middle of the box's border.
  LayOut(MakeLayout(1, 1).get());
  box->SetPosition(1.0, 2.0);
  box->SetAdjustedSize(3.0, 2.0);
  EXPECT_DOUBLE_EQ(box->GetTopFieldPosition().y, box->GetBorderRect(false).CenterPoint().y);
  EXPECT_DOUBLE_EQ(box->GetBottomFieldPosition().x, 1.0);
}

}  // namespace
