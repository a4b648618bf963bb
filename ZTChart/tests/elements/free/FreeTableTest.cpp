// Free tables over a real project: cells drawn in their frame (read back from a recorded
// metafile), columns and rows scaled to a resized frame as one undoable step, and the cells left
// to the editing controller's grid while a selected table is edited on screen.
#include <cmath>
#include <limits>

#include "FreeTableFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "TableEditorFake.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"

namespace elements {
namespace {

class FreeTableDrawingTest : public FreeTableTest {
protected:
  // The middle of each text drawn, in inches, by text.
  static std::map<std::u16string, CDPoint> Texts(CZTChart& built, CViewInfo& vi) {
    const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) { built.DrawFreeObjects(&g, &vi); });
    std::map<std::u16string, CDPoint> at;
    for (const auto& t : drawing.texts)
      at[t.text] = CDPoint((t.bounds.left + t.bounds.right) / 2.0 / 96, (t.bounds.top + t.bounds.bottom) / 2.0 / 96);
    return at;
  }
};

TEST_F(FreeTableDrawingTest, CellsAreDrawnInTheirColumnsAndFollowAResizedFrame) {
  XPtr<XChDrawing> drawing = Table({0.5, 0.5, 4.5, 1.5}, {2.0, 2.0}, {0.5, 0.5});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  auto* table = dynamic_cast<CZTFreeObjTable*>(built.GetFreeObjList().GetHead());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetColumnsCount(), 2);
  EXPECT_EQ(table->GetRowsCount(), 2);
  const auto inCell = [&](const std::map<std::u16string, CDPoint>& texts, const CDRect& inner, double columnWidth) {
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) {
        const std::u16string name = {u'R', char16_t(u'0' + r), u'C', char16_t(u'0' + c)};
        const auto found = texts.find(name);
        ASSERT_NE(found, texts.end()) << r << c;
        const CDRect cell(inner.left + c * columnWidth, inner.top + r * inner.Height() / 2,
                          inner.left + (c + 1) * columnWidth, inner.top + (r + 1) * inner.Height() / 2);
        EXPECT_TRUE(cell.PtInRect(found->second)) << r << c << " at " << found->second.x << " " << found->second.y;
      }
  };
  CViewInfo vi;
  inCell(Texts(built, vi), table->GetInnerRect(), 2.0);

  // The user widens the frame from 4 to 6 inches and heightens it by half: one step scales both.
  const CDRect before = StoredRect(drawing);
  SetStyle<CDrawingStyle>(drawing, XP_DRAWING, CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM, [](CDrawingStyle& s) {
    s.rect = CDoubleRect{0.5, 0.5, 6.5, 2.0};
  });
  const LONG steps = UndoSteps();
  table->ActionAfterResize(before, project);
  EXPECT_EQ(UndoSteps() - steps, 1);
  const CDrawingTableStyle scaled = Layout(drawing);
  for (int c = 0; c < 2; ++c) EXPECT_NEAR(scaled.GetColumnWidth(c), 3.0, 1e-9) << c;
  for (int r = 0; r < 2; ++r) EXPECT_NEAR(scaled.GetRowHeight(r), 0.75, 1e-9) << r;
  built.Layout(nullptr);
  inCell(Texts(built, vi), table->GetInnerRect(), 3.0);
  Undo();
  EXPECT_NEAR(Layout(drawing).GetColumnWidth(1), 2.0, 1e-9);

  // From a frame of no width the widths stay; the heights still follow.
  table->ActionAfterResize(CDRect(0.5, 0.5, 0.5, 1.0), project);
  EXPECT_NEAR(Layout(drawing).GetColumnWidth(0), 2.0, 1e-9);
  EXPECT_NEAR(Layout(drawing).GetRowHeight(0), 1.5, 1e-9);
}

TEST_F(FreeTableDrawingTest, WhileEditedOnScreenTheCellsAreLeftToTheEditingGrid) {
  Table({0.5, 0.5, 2.5, 1.0}, {1.0, 1.0}, {0.5});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  auto* table = dynamic_cast<CZTFreeObjTable*>(built.GetFreeObjList().GetHead());
  ASSERT_NE(table, nullptr);
  CRecordingTableEditor controller;
  struct Case {
    bool edited, selected, printing, metafile;
    bool cellsDrawn;
  };
  const Case cases[] = {
      {false, true, false, false, true}, {true, false, false, false, true}, {true, true, false, false, false},
      {true, true, true, false, true},   {true, true, false, true, true},
  };
  for (const Case& c : cases) {
    table->SetEditController(c.edited ? &controller : nullptr);
    table->SetSelect(c.selected);
    CViewInfo vi;
    vi.SetPrinting(c.printing);
    vi.SetDCMetafile(c.metafile, false);
    EXPECT_EQ(table->IsRenderTableViewThrowMetafile(&vi), c.cellsDrawn);
    EXPECT_EQ(Texts(built, vi).count(u"R0C1"), c.cellsDrawn ? 1u : 0u) << c.edited << c.selected << c.printing;
  }
  EXPECT_TRUE(table->IsRenderTableViewThrowMetafile(nullptr));
}

TEST_F(FreeTableDrawingTest, SizesThatAreEndlessOrNotANumberLeaveTheCellsUndrawn) {
  Table({0.5, 0.5, 2.5, 1.0}, {std::numeric_limits<double>::infinity(), 1.0}, {0.5});
  Table({0.5, 1.5, 2.5, 2.0}, {std::nan(""), 1.0}, {0.5});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  ASSERT_EQ(built.GetFreeObjList().GetCount(), 2);
  CViewInfo vi;
  EXPECT_TRUE(Texts(built, vi).empty());
  EXPECT_FALSE(vi.IsDrawFailed());
}

TEST_F(FreeTableDrawingTest, ASelectedTableTellsItsBordersFromItsCells) {
  Table({0.5, 0.5, 3.5, 1.5}, {1.0, 2.0}, {0.5, 0.5});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  auto* table = dynamic_cast<CZTFreeObjTable*>(built.GetFreeObjList().GetHead());
  ASSERT_NE(table, nullptr);
  const CDRect inner = table->GetInnerRect();
  CInchView view(&built);
  CViewInfo vi(&view);
  const double quarter = inner.top + inner.Height() / 4, pixel = 1.0 / 96;
  struct Case {
    CDPoint at;
    int expected;
  };
  const Case cases[] = {
      {{inner.left + 1.0 + pixel, quarter}, 25},               // between the columns
      {{inner.left + 2.0, inner.top + 0.5 - pixel}, 26},       // between the rows
      {{inner.right - pixel, quarter}, 24},                    // beside the last column's edge
      {{inner.left + 0.5, quarter}, 24},                       // in a cell
      {{inner.right + 0.2, quarter}, 0},                       // outside
      {{inner.right, inner.top + inner.Height() / 2}, ehtRight},  // the frame's handle
  };
  EXPECT_EQ(table->PtInSelector(cases[0].at, &vi), 0);  // not selected
  table->SetSelect(true);
  for (const Case& c : cases) EXPECT_EQ(table->PtInSelector(c.at, &vi), c.expected) << c.at.x << " " << c.at.y;
}

}  // namespace
}  // namespace elements
