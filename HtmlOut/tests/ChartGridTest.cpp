#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CL6CellStyle.h"
#include "VLZtxx/records/CLineStyle.h"

using htmltest::Count;

namespace {

struct CGridTest : ::testing::Test {
  htmltest::CChartProject project;
  std::vector<LONGLONG> published;
  CBoxPhotoKeeper keeper;
  XPtr<vlxl6::ILSBoxLayout> layout;

  CHtmlChartContext Context() {
    return CHtmlChartContext(u"/nowhere/", project.built.get(), keeper, published, -1, false, false, false, 0, 2, false,
                             false);
  }
  // A box of the shape whose content is a grid of texts.
  void Grid(EBoxShape shape, LONG rows, LONG columns) {
    position = project.Add(project.root);
    CBoxStyle look(CBoxStyle::M_SHAPE | CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
    look.shape = shape;
    look.style = BORDER_SINGLE;
    look.lineColor = 0x00FF00;
    project.SetBox(position, look);
    layout = project.MakeLayout(rows, columns);
    for (LONG r = 0; r < rows; ++r)
      for (LONG c = 0; c < columns; ++c) project.PlaceText(layout.get(), r, c);
  }
  void Separator(bool row, LONG index, int32_t extent, COLORREF colour = CBackground::kNoColor) {
    CLineStyle line(0x7F);
    line.style = LINE_SOLID;
    line.width = 0.01;
    line.color = colour;
    line.direction = extent;
    ASSERT_TRUE(row ? layout->SetRowSeparator(index, line) : layout->SetColumnSeparator(index, line));
  }
  CZTBox* LaidOut() { return project.LaidOut(position, layout.get(), {2.0, 1.0}); }
  XChPosition* position = nullptr;
};

// The x (horizontal) or y (vertical) of each end of the line's SVG element.
std::vector<int> LineEnds(const CString& out, bool horizontal) {
  std::vector<int> ends;
  for (int at = out.Find(u"<line "); at >= 0; at = out.Find(u"<line ", at + 1)) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const std::string text = ToUtf8(out.Mid(at).str());
    if (std::sscanf(text.c_str(), "<line x1='%d' y1='%d' x2='%d' y2='%d'", &x1, &y1, &x2, &y2) == 4) {
      ends.push_back(horizontal ? x1 : y1);
      ends.push_back(horizontal ? x2 : y2);
    }
  }
  return ends;
}

}  // namespace

TEST(GridLineGeometry, LinesAcrossTheBoxMeetCurvedAndSlantedOutlines) {
  const CDRect box(0, 0, 4, 2);  // centre (2, 1), half sizes 2 and 1
  struct Case {
    EBoxShape shape;
    bool horizontal;
    CDPoint from, to, wantFrom, wantTo;
  };
  const double h = std::sqrt(0.75);
  for (const Case& c : {
           // An oval: first end right, second end left, at the outline.
           Case{SHAPE_CIRCLE, true, {0, 0.5}, {4, 0.5}, {2 + 2 * h, 0.5}, {2 - 2 * h, 0.5}},
           Case{SHAPE_CIRCLE, false, {3, 0}, {3, 2}, {3, 1 + h}, {3, 1 - h}},
           Case{SHAPE_CIRCLE, true, {0, 1}, {4, 1}, {4, 1}, {0, 1}},
           // A triangle with its apex at (2, 0): half way up it is half as wide.
           Case{SHAPE_TRIANGLE, true, {0, 1}, {4, 1}, {1, 1}, {3, 1}},
           Case{SHAPE_CIRCLE_IN_TRIANGLE, true, {0, 2}, {4, 2}, {0, 2}, {4, 2}},
           // A column on the right mirrors to the left side; its foot stays.
           Case{SHAPE_TRIANGLE, false, {3, 0}, {3, 2}, {3, 1}, {3, 2}},
           Case{SHAPE_TRIANGLE, false, {1, 0}, {1, 2}, {1, 1}, {1, 2}},
           Case{SHAPE_RECTANGLE, true, {0, 1}, {4, 1}, {0, 1}, {4, 1}},
           Case{SHAPE_ROUND_RECTANGLE, false, {1, 0}, {1, 2}, {1, 0}, {1, 2}},
       }) {
    CDPoint from = c.from, to = c.to;
    CHtmlChartContext::ClipLineToShape(c.shape, c.horizontal, box, from, to);
    EXPECT_NEAR(from.x, c.wantFrom.x, 1e-9) << int(c.shape) << c.horizontal;
    EXPECT_NEAR(from.y, c.wantFrom.y, 1e-9) << int(c.shape) << c.horizontal;
    EXPECT_NEAR(to.x, c.wantTo.x, 1e-9) << int(c.shape) << c.horizontal;
    EXPECT_NEAR(to.y, c.wantTo.y, 1e-9) << int(c.shape) << c.horizontal;
  }
}

TEST(GridLineGeometry, MergedCellsTakeTheirPartOutOfALine) {
  const CGridLine row{{0, 1}, {10, 1}};
  struct Case {
    std::vector<CDRect> merged;
    bool cut;
    std::vector<std::pair<double, double>> pieces;  // x ranges left
  };
  for (const Case& c : {
           Case{{CDRect(2, 0, 4, 2)}, true, {{0, 2}, {4, 10}}},
           Case{{CDRect(2, 0, 4, 2), CDRect(6, 0, 8, 2)}, true, {{0, 2}, {4, 6}, {8, 10}}},
           // A cell starting at the line's end leaves no sliver.
           Case{{CDRect(0, 0, 4, 2)}, true, {{4, 10}}},
           Case{{CDRect(-1, 0, 11, 2)}, true, {}},
           // Not across the line.
           Case{{CDRect(2, 1.5, 4, 3)}, false, {{0, 10}}},
       }) {
    std::vector<CGridLine> pieces;
    EXPECT_EQ(CHtmlChartContext::SplitLineAtMergedCells(row, c.merged, true, pieces), c.cut);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_DOUBLE_EQ(pieces[i].from.x, c.pieces[i].first);
      EXPECT_DOUBLE_EQ(pieces[i].to.x, c.pieces[i].second);
      EXPECT_DOUBLE_EQ(pieces[i].from.y, 1.0);
    }
  }
  std::vector<CGridLine> pieces;
  EXPECT_TRUE(CHtmlChartContext::SplitLineAtMergedCells({{1, 0}, {1, 10}}, {CDRect(0, 3, 2, 5)}, false, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[1].from.y, 5.0);
}

TEST_F(CGridTest, RowLinesAcrossAnOvalReachItsOutlineAndOthersStopAtTheContent) {
  struct Case {
    int32_t extent;
    bool toOutline;
  };
  for (const Case& c : {Case{3, true}, Case{4, false}}) {
    Grid(SHAPE_CIRCLE, 3, 1);
    Separator(true, 0, c.extent);
    Separator(true, 1, c.extent, 0x0000FF);
    CZTBox* box = LaidOut();
    ASSERT_NE(box, nullptr);
    CHtmlChartContext context = Context();
    CString out;
    context.WriteBoxGridLines(out, *box);
    // Automatic takes the box's border colour.
    EXPECT_EQ(Count(out, u"stroke='#00ff00'"), 1) << ToUtf8(out.str());
    EXPECT_EQ(Count(out, u"stroke='#ff0000'"), 1);
    const std::vector<int> ends = LineEnds(out, true);
    ASSERT_EQ(ends.size(), 4u);

    CDRect inner = box->GetInnerRect(), outer = box->GetRect(false);
    context.ToPageRect(inner);
    context.ToPageRect(outer);
    const double half = CZTBoxStyle(box, false).GetBorderWidth() / 2;
    outer.DeflateRect(half, half);
    CZTBoxLayoutInfo* grid = box->GetBoxLayoutInfo();
    const double y = inner.top + grid->GetInnerExtraHeight() + grid->GetContentOffset() + grid->GetRowHeight(0) +
                     grid->GetHGridlineHeight(0) / 2;
    const double t = (y - outer.CenterPoint().y) / (outer.Height() / 2);
    const double reach = outer.Width() / 2 * std::sqrt(1 - t * t);
    const double right = c.toOutline ? outer.CenterPoint().x + reach : inner.right;
    const double left = c.toOutline ? outer.CenterPoint().x - reach : inner.left;
    // Both ends, within the half weight a line without arrows reaches past its start.
    EXPECT_NEAR(std::max(ends[0], ends[1]), ToVmlUnits(right), 2) << c.extent;
    EXPECT_NEAR(std::min(ends[0], ends[1]), ToVmlUnits(left), 2) << c.extent;
  }
}

TEST_F(CGridTest, AMergedCellInterruptsTheColumnLineOnlyInsideIt) {
  Grid(SHAPE_RECTANGLE, 2, 2);
  XPtr<vlxl6::ILSCell> cell;
  ASSERT_TRUE(layout->GetCell(0, 0, &cell) && cell);
  CL6CellStyle span(CL6CellStyle::M_CELL_PARAM2 | CL6CellStyle::M_CELL_PARAM3);
  span.cellParam2 = 2;
  span.cellParam3 = 1;
  ASSERT_TRUE(cell->SetStyle(&span));
  Separator(false, 0, 6);
  CZTBox* box = LaidOut();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->GetBoxLayoutInfo()->IsHasMergedCells());
  CHtmlChartContext context = Context();
  CString out;
  context.WriteBoxGridLines(out, *box);
  const std::vector<int> ends = LineEnds(out, false);
  ASSERT_EQ(ends.size(), 2u) << ToUtf8(out.str());
  CDRect inner = box->GetInnerRect();
  context.ToPageRect(inner);
  CZTBoxLayoutInfo* grid = box->GetBoxLayoutInfo();
  const double rowEnd = inner.top + grid->GetInnerExtraHeight() + grid->GetContentOffset() + grid->GetRowHeight(0);
  EXPECT_GE(std::min(ends[0], ends[1]), ToVmlUnits(rowEnd) - 1);
  EXPECT_NEAR(std::max(ends[0], ends[1]), ToVmlUnits(inner.bottom), 2);
}

TEST_F(CGridTest, ABoxWithoutAGridWritesNothing) {
  Grid(SHAPE_RECTANGLE, 1, 1);
  CZTBox* box = LaidOut();
  ASSERT_NE(box, nullptr);
  CHtmlChartContext context = Context();
  CString out(u"old");
  context.WriteBoxGridLines(out, *box);
  EXPECT_TRUE(out.IsEmpty());
}
