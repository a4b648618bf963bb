// Cut and Paste of the grid kit's cells through the clipboard's text, and cells that may never
// become the current cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "platform/ui/grid/GridWnd.h"

namespace {

// 3 x 3 cells valued "rXcY" on real widgets; (2, 3) is read-only, the grid refuses the text "bad"
// and, when told to, column 1 as the current cell.
class CClipboardGrid : public CGXGridWnd {
public:
  CClipboardGrid() {
    Create(WS_VISIBLE, CRect(0, 0, 240, 100), nullptr, 1);
    Initialize();
    SetRowCount(3);
    SetColCount(3);
    HideRows(0, 0);
    HideCols(0, 0);
    for (ROWCOL r = 1; r <= 3; ++r)
      for (ROWCOL c = 1; c <= 3; ++c) SetValueRange(CGXRange(r, c), Named(r, c));
    SetStyleRange(CGXRange(2, 3), CGXStyle().SetReadOnly(true));
  }
  static CString Named(ROWCOL r, ROWCOL c) {
    return CString((u"r" + std::u16string(1, u'0' + r) + u"c" + std::u16string(1, u'0' + c)).c_str());
  }
  BOOL OnValidateCell(ROWCOL, ROWCOL) override {
    if (EditingText() != CString(u"bad")) return TRUE;
    SetWarningText(u"No.");
    return FALSE;
  }
  BOOL CanSelectCurrentCell(ROWCOL row, ROWCOL col) override {
    return !(refuseFirstColumn && col == 1) && CGXGridWnd::CanSelectCurrentCell(row, col);
  }
  // Every cell's value, row by row, cells separated by a space.
  std::string Values() {
    std::string all;
    for (ROWCOL r = 1; r <= 3; ++r)
      for (ROWCOL c = 1; c <= 3; ++c)
        all += ToUtf8(std::u16string_view(GetValueRowCol(r, c).GetString())) + (c == 3 ? (r == 3 ? "" : " / ") : " ");
    return all;
  }
  bool refuseFirstColumn = false;
};

TEST(GridCutPaste, PasteFillsTheCellsFromTheSelectionOrTheCurrentCellThatTakeTheText) {
  const struct {
    const char* clipboard;
    CGXRange selection;
    ROWCOL row, col;
    ROWCOL hiddenCol;
    bool changed;
    const char* values;
  } cases[] = {
      {"A\tB\r\nC\tD\r\n", {}, 1, 1, 0, true, "A B r1c3 / C D r2c3 / r3c1 r3c2 r3c3"},
      {"A\nB", {}, 1, 2, 0, true, "r1c1 A r1c3 / r2c1 B r2c3 / r3c1 r3c2 r3c3"},
      // Past the last row and column the text is dropped.
      {"A\tB\r\nC\r\n", {}, 3, 3, 0, true, "r1c1 r1c2 r1c3 / r2c1 r2c2 r2c3 / r3c1 r3c2 A"},
      // A read-only cell and a text the grid refuses keep the value.
      {"A\tB\r\nbad\r\n", {}, 2, 2, 0, true, "r1c1 r1c2 r1c3 / r2c1 A r2c3 / r3c1 r3c2 r3c3"},
      {"bad", {}, 1, 1, 0, false, "r1c1 r1c2 r1c3 / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3"},
      {"X", {}, 2, 3, 0, false, "r1c1 r1c2 r1c3 / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3"},
      // A hidden column is stepped over as Copy leaves it out.
      {"A\tB", {}, 1, 1, 2, true, "A r1c2 B / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3"},
      // The selection's top left, not the current cell; a selection from the headers starts at 1.
      {"S", {2, 1, 3, 2}, 1, 3, 0, true, "r1c1 r1c2 r1c3 / S r2c2 r2c3 / r3c1 r3c2 r3c3"},
      {"T", {0, 0, 3, 3}, 3, 3, 0, true, "T r1c2 r1c3 / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3"},
      // An empty cell of the text empties the cell.
      {"\tE", {}, 3, 1, 0, true, "r1c1 r1c2 r1c3 / r2c1 r2c2 r2c3 /  E r3c3"},
  };
  for (const auto& c : cases) {
    CClipboardGrid grid;
    if (c.hiddenCol) grid.HideCols(c.hiddenCol, c.hiddenCol);
    grid.SetCurrentCell(c.row, c.col);
    grid.SetSelection(c.selection);
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    ASSERT_TRUE(grid.CanPaste()) << c.clipboard;
    EXPECT_EQ(bool(grid.Paste()), c.changed) << c.clipboard;
    EXPECT_EQ(grid.Values(), c.values) << c.clipboard;
    EXPECT_TRUE(grid.GetWarningText().IsEmpty()) << "a refused text asks nothing";
  }
}

TEST(GridCutPaste, NothingIsPastedWithoutACellOrWithoutText) {
  CClipboardGrid grid;
  QApplication::clipboard()->setText("A");
  EXPECT_FALSE(grid.CanPaste()) << "no current cell";
  EXPECT_FALSE(grid.Paste());
  grid.SetCurrentCell(1, 1);
  QApplication::clipboard()->clear();
  EXPECT_FALSE(grid.CanPaste()) << "an empty clipboard";
  EXPECT_FALSE(grid.Paste());
  EXPECT_EQ(grid.Values(), "r1c1 r1c2 r1c3 / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3");
}

// A covered range takes its first cell's text only, as Copy gives it once; the next text goes
// past the range.
TEST(GridCutPaste, ACoveredRangeTakesItsTextInItsFirstCell) {
  CClipboardGrid grid;
  grid.SetCoveredCellsRowCol(1, 1, 1, 2);
  grid.SetSelection(CGXRange(1, 1, 1, 3));
  ASSERT_TRUE(grid.Copy());
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r1c1\t\tr1c3\r\n"));
  QApplication::clipboard()->setText("A\tB\tC");
  ASSERT_TRUE(grid.Paste());
  EXPECT_EQ(grid.Values(), "A r1c2 C / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3");
}

// An open editor's text is stored first, so that closing it later does not undo the paste.
TEST(GridCutPaste, PasteEndsTheEditingOfTheCurrentCellFirst) {
  CClipboardGrid grid;
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.StartEditing());
  auto* editor = grid.GetSafeHwnd()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->setText("typed");
  QApplication::clipboard()->setText("P");
  ASSERT_TRUE(grid.Paste());
  QCoreApplication::processEvents();
  EXPECT_FALSE(grid.IsEditing());
  grid.SetCurrentCell(3, 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.Values(), "P r1c2 r1c3 / r2c1 r2c2 r2c3 / r3c1 r3c2 r3c3");
}

TEST(GridCutPaste, CutCopiesTheRangeAndEmptiesTheCellsThatTakeAText) {
  CClipboardGrid grid;
  EXPECT_FALSE(grid.CanCut());
  grid.SetSelection(CGXRange(2, 2, 3, 3));
  ASSERT_TRUE(grid.CanCut());
  ASSERT_TRUE(grid.Cut());
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r2c2\tr2c3\r\nr3c2\tr3c3\r\n"));
  EXPECT_EQ(grid.Values(), "r1c1 r1c2 r1c3 / r2c1  r2c3 / r3c1  ") << "the read-only cell keeps its value";

  // Cut out and pasted back, a range returns as it was.
  grid.SetSelection(CGXRange(1, 1, 1, 3));
  ASSERT_TRUE(grid.Cut());
  grid.SetSelection(CGXRange());
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.Paste());
  EXPECT_EQ(grid.Values(), "r1c1 r1c2 r1c3 / r2c1  r2c3 / r3c1  ");

  grid.SetSelection(CGXRange());
  grid.SetCurrentCell(2, 3);
  EXPECT_TRUE(grid.CanCopy());
  EXPECT_FALSE(grid.CanCut()) << "only a read-only cell";
  EXPECT_FALSE(grid.Cut());
  EXPECT_EQ(grid.GetValueRowCol(2, 3), CString(u"r2c3"));
}

TEST(GridCutPaste, ACellTheGridRefusesNeverBecomesCurrent) {
  CClipboardGrid grid;
  grid.refuseFirstColumn = true;
  grid.Redraw();
  QApplication::processEvents();
  EXPECT_FALSE(grid.SetCurrentCell(2, 1));
  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  QWidget* table = grid.GetSafeHwnd();
  QTest::keyClick(table, Qt::Key_Left);
  ROWCOL row = 0, col = 0;
  grid.GetCurrentCell(&row, &col);
  EXPECT_EQ(std::pair(row, col), std::pair(ROWCOL(2), ROWCOL(2))) << "the arrow key";

  QWidget* viewport = table->findChild<QWidget*>("qt_scrollarea_viewport");
  const CRect cell = grid.CalcRectFromRowCol(3, 1, 3, 1);
  const QPointF at(viewport->mapFrom(table, QPoint(cell.CenterPoint().x, cell.CenterPoint().y)));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  grid.GetCurrentCell(&row, &col);
  EXPECT_EQ(std::pair(row, col), std::pair(ROWCOL(2), ROWCOL(2))) << "the click";

  grid.refuseFirstColumn = false;
  EXPECT_TRUE(grid.SetCurrentCell(2, 1));
}

}  // namespace
