// The Field Borders types on a block of fields of a box: which edges each type borders, the
// colour the border takes, the layout written back as one undo step, and boxes without fields.
#include <gtest/gtest.h>

#include <set>

#include "ModelFixture.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "app/FieldBorders.h"
#include "document/ZTTransaction.h"
#include "vlx/XProperty.h"

namespace {

constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr LONG kEdgeMembers = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
constexpr EBoxEdge kEdges[] = {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM};

class FieldBordersTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    InstallGrid();
  }
  // The top box shows a new three-by-three grid of texts.
  void InstallGrid() {
    XPtr<vlxl6::ILSBoxLayout> layout;
    ASSERT_TRUE(Project()->CreateL6Layout(&layout) && layout);
    for (LONG i = 0; i < 3; ++i) {
      ASSERT_TRUE(layout->InsertRow(i, 0));
      ASSERT_TRUE(layout->InsertColumn(i));
    }
    for (LONG r = 0; r < 3; ++r)
      for (LONG c = 0; c < 3; ++c) {
        XPtr<vlxl6::ILSCell> cell;
        XPtr<vlxl6::ILSItem> made, placed;
        ASSERT_TRUE(layout->GetCell(r, c, &cell) && cell);
        ASSERT_TRUE(layout->GetTemplate(-1, &made) && made);
        ASSERT_TRUE(cell->InsertItem(0, made.get(), &placed) && placed);
      }
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_L6_POS) && property);
    dynamic_cast<CL6PosStyle&>(*property).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
    property->SetMembers(CL6PosStyle::M_LAYOUT);
    {
      CZTTransaction step(&model(), u"layout");
      ASSERT_EQ(model().DoCommand(CZTCommand(property.get(), static_cast<vlx::XObj*>(top.get()), 0, 0)), 0);
    }
    Project()->ClearUndoHistory(true, true);
  }
  vlxl6::ILSItem* Item(LONG row, LONG column) {
    XPtr<vlxl6::ILSBoxLayout> layout;
    if (GetBoxFieldLayout(top.get(), &layout) != 1) return nullptr;
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> item;
    if (!layout->GetCell(row, column, &cell) || !cell->GetItem(0, &item)) return nullptr;
    return item.get();
  }
  // The block of rows 0 and 1, columns 0 and 1, as the selection hands it over.
  CLayoutItemMap Block() {
    CLayoutItemMap items;
    for (LONG r = 0; r < 2; ++r)
      for (LONG c = 0; c < 2; ++c) items.emplace(top.get(), Item(r, c));
    return items;
  }
  static CBoxStyle Edge(vlxl6::ILSItem* item, EBoxEdge edge) {
    CBoxStyle line(kEdgeMembers);
    if (item) item->GetEdgeStyle(edge, line);
    return line;
  }
  static void SetEdge(vlxl6::ILSItem* item, EBoxEdge edge, COLORREF colour) {
    CBoxStyle line(kEdgeMembers);
    line.style = BORDER_SINGLE;
    line.lineColor = colour;
    item->SetEdgeStyle(edge, line);
  }
};

TEST_F(FieldBordersTest, EachTypeBordersItsEdgesOfTheBlock) {
  using Edges = std::set<EBoxEdge>;
  const Edges all{EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM};
  const struct {
    int type;
    Edges outer;    // the block's outer edges that get the line
    bool inner;     // the edges between its fields too
    EBorderStyle line;
  } cases[] = {
      {1, {EDGE_TOP}, false, BORDER_SINGLE},    {2, {EDGE_BOTTOM}, false, BORDER_SINGLE},
      {3, {EDGE_LEFT}, false, BORDER_SINGLE},   {4, {EDGE_RIGHT}, false, BORDER_SINGLE},
      {5, {EDGE_TOP, EDGE_BOTTOM}, false, BORDER_SINGLE}, {7, all, false, BORDER_SINGLE},
      {8, all, false, BORDER_DOUBLE},           {6, all, true, BORDER_SINGLE},
  };
  for (const auto& test : cases) {
    InstallGrid();
    ASSERT_TRUE(ApplyFieldBorderToBoxes(&model(), Block(), test.type)) << test.type;
    EXPECT_EQ(UndoCount(), 1) << test.type;
    EXPECT_EQ(LastStep(), u"field border");
    for (LONG r = 0; r < 2; ++r)
      for (LONG c = 0; c < 2; ++c)
        for (EBoxEdge edge : kEdges) {
          const bool outer = (edge == EDGE_LEFT && c == 0) || (edge == EDGE_RIGHT && c == 1) ||
                             (edge == EDGE_TOP && r == 0) || (edge == EDGE_BOTTOM && r == 1);
          const bool lined = outer ? test.outer.count(edge) > 0 : test.inner;
          const CBoxStyle line = Edge(Item(r, c), edge);
          EXPECT_EQ(line.style, lined ? test.line : BORDER_NONE)
              << "type " << test.type << " cell " << r << "," << c << " edge " << edge;
        }
    EXPECT_EQ(Edge(Item(2, 2), EDGE_TOP).style, BORDER_NONE) << "outside the block";
    // One undo takes the step back.
    ASSERT_TRUE(model().Undo());
    for (EBoxEdge edge : kEdges) EXPECT_EQ(Edge(Item(0, 0), edge).style, BORDER_NONE) << test.type;
  }
}

TEST_F(FieldBordersTest, TheBorderTakesTheMostFrequentColourAndLinesKeepTheirOwn) {
  // Red once, blue twice: the block's new lines are blue, the red line stays red.
  const CLayoutItemMap block = Block();
  vlxl6::ILSItem* const cells[] = {Item(0, 0), Item(0, 1), Item(1, 0), Item(1, 1)};
  SetEdge(cells[0], EDGE_LEFT, kRed);
  SetEdge(cells[1], EDGE_TOP, kBlue);
  SetEdge(cells[2], EDGE_BOTTOM, kBlue);
  EXPECT_EQ(MostFrequentBorderColour({cells[0], cells[1], cells[2]}), kBlue);
  EXPECT_EQ(MostFrequentBorderColour({cells[0], cells[1]}), kRed) << "a tie: the lower value";
  EXPECT_EQ(MostFrequentBorderColour({cells[3]}), COLORREF(0)) << "no line: black";

  ASSERT_TRUE(ApplyFieldBorderToBoxes(&model(), block, 7));
  EXPECT_EQ(Edge(Item(0, 0), EDGE_LEFT).lineColor, kRed);
  EXPECT_EQ(Edge(Item(0, 0), EDGE_TOP).lineColor, kBlue);
  EXPECT_EQ(Edge(Item(1, 1), EDGE_RIGHT).lineColor, kBlue);

  // Taking the borders away keeps the colour the record was given.
  const CBoxStyle none = FieldBorderRecord(0, MostFrequentBorderColour({Item(0, 0), Item(1, 1)}));
  EXPECT_EQ(none.style, BORDER_NONE);
  EXPECT_EQ(none.lineColor, kBlue);
  ASSERT_TRUE(ApplyFieldBorderToBoxes(&model(), Block(), 0));
  for (EBoxEdge edge : kEdges) EXPECT_EQ(Edge(Item(0, 0), edge).style, BORDER_NONE);
}

TEST_F(FieldBordersTest, NothingToBorderLeavesNoStep) {
  EXPECT_FALSE(ApplyFieldBorderToBoxes(&model(), {}, 6));
  XPtr<XChPosition> plain = Add(top.get());
  vlxl6::ILSItem* foreign = Item(0, 0);
  EXPECT_FALSE(ApplyFieldBorderToBoxes(&model(), {{nullptr, foreign}}, 6)) << "no box";
  EXPECT_EQ(UndoCount(), 0);
  XPtr<vlxl6::ILSBoxLayout> layout;
  EXPECT_EQ(GetBoxFieldLayout(nullptr, &layout), -1);
  EXPECT_EQ(GetBoxFieldLayout(top.get(), nullptr), -1);
  EXPECT_FALSE(ApplyFieldBorderToItem(nullptr, nullptr));
  (void)plain;
}

}  // namespace
