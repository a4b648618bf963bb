// The grid kit on real widgets: composed styles, hit tests, the editing life cycle, border
// tracking with the mouse, the clipboard text, printed pages and the shared line between cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include "platform/ui/ImageList.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QMouseEvent>
#include <QScrollBar>
#include <string>
#include <vector>

#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/FixedText.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridWnd.h"
#include "platform/ui/grid/GridWordWrap.h"

namespace {

// A grid that records its events and refuses what it is told to.
class CProbeGrid : public CGXGridWnd {
public:
  CProbeGrid(ROWCOL rows, ROWCOL cols) {
    Create(WS_VISIBLE, CRect(0, 0, 0, 0), nullptr, 1);
    Initialize();
    SetRowCount(rows);
    SetColCount(cols);
    for (ROWCOL r = 1; r <= rows; ++r)
      for (ROWCOL c = 1; c <= cols; ++c)
        SetValueRange(CGXRange(r, c),
                      CString((u"r" + std::u16string(1, u'0' + r) + u"c" + std::u16string(1, u'0' + c)).c_str()));
  }
  BOOL OnStartEditing(ROWCOL row, ROWCOL col) override {
    events.push_back("start " + Cell(row, col));
    return !refuseEditing;
  }
  BOOL OnEndEditing(ROWCOL row, ROWCOL col) override {
    events.push_back("end " + Cell(row, col) + " " + ToUtf8(std::u16string_view(GetValueRowCol(row, col).GetString())));
    return TRUE;
  }
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override {
    events.push_back("width " + std::to_string(col) + " " + std::to_string(width));
    return width <= widest && CGXGridWnd::OnTrackColWidthMove(col, width);
  }
  void OnEndTracking(ROWCOL index, int hit) override {
    events.push_back("tracked " + std::to_string(index) + " " + std::to_string(hit));
  }
  void OnLButtonClickedOutside(UINT, CPoint point) override {
    events.push_back("outside " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  HCURSOR OnGridCursor(CPoint point, int hit) override {
    ROWCOL row = 0, col = 0;
    return hit == GX_CELLHIT && HitTest(point, &row, &col) == GX_CELLHIT && row == 1 && col == 1 ? cursorOverFirst : nullptr;
  }
  BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) override {
    doubled.push_back(Cell(row, col));
    return row == takenDoubleClick;
  }
  BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) override {
    clicked.push_back(Cell(row, col));
    return FALSE;
  }
  BOOL DndStartDragDrop(ROWCOL row, ROWCOL col) override {
    dragAsked.push_back(Cell(row, col));
    return TRUE;
  }
  static std::string Cell(ROWCOL r, ROWCOL c) { return std::to_string(r) + "," + std::to_string(c); }

  std::vector<std::string> events;
  bool refuseEditing = false;
  int widest = 1000;
  HCURSOR cursorOverFirst = nullptr;
  ROWCOL takenDoubleClick = 0;
  std::vector<std::string> clicked, doubled, dragAsked;
};

QWidget* Viewport(CGXGridWnd& grid) { return grid.GetSafeHwnd()->findChild<QWidget*>("qt_scrollarea_viewport"); }

void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Widgets of the grid with hidden headers, 3 rows of 20 and 2 columns of 64 pixels.
struct SmallGrid : ::testing::Test {
  SmallGrid() {
    grid.HideRows(0, 0);
    grid.HideCols(0, 0);
    grid.MoveWindow(0, 0, 128, 60);
  }
  QPoint InViewport(ROWCOL row, ROWCOL col) {
    const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
    return Viewport(grid)->mapFrom(grid.GetSafeHwnd(),
                                   QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  }
  CProbeGrid grid{3, 2};
};

TEST(Grid, CellsComposeTheStandardStyleWithTheirOwn) {
  CProbeGrid grid(2, 2);
  grid.ChangeStandardStyle(CGXStyle().SetInterior(0x00FF00).SetTextColor(0x0000FF), gxOverride);
  grid.StoreStyleRowCol(1, 1, &CGXStyle().SetInterior(0xFF0000), gxOverride);
  const CGXStyle own = grid.ComposeStyleRowCol(1, 1), plain = grid.ComposeStyleRowCol(2, 2);
  EXPECT_EQ(own.GetInterior(), 0xFF0000u);
  EXPECT_EQ(own.GetTextColor(), 0x0000FFu);
  EXPECT_EQ(own.GetValueRef(), CString(u"r1c1"));
  EXPECT_EQ(plain.GetInterior(), 0x00FF00u);
  // gxApplyNew adds only what the cell lacks; gxCopy replaces it.
  grid.StoreStyleRowCol(1, 1, &CGXStyle().SetInterior(0x123456).SetReadOnly(true), gxApplyNew);
  EXPECT_EQ(grid.ComposeStyleRowCol(1, 1).GetInterior(), 0xFF0000u);
  EXPECT_TRUE(grid.ComposeStyleRowCol(1, 1).GetReadOnly());
  grid.StoreStyleRowCol(1, 1, &CGXStyle().SetValue(u"only"), gxCopy);
  EXPECT_EQ(grid.ComposeStyleRowCol(1, 1).GetInterior(), 0x00FF00u);
  // Outside the grid nothing is stored; dropping rows drops their cells.
  EXPECT_FALSE(grid.StoreStyleRowCol(3, 1, &own, gxOverride));
  grid.SetRowCount(1);
  grid.SetRowCount(2);
  EXPECT_TRUE(grid.GetValueRowCol(2, 2).IsEmpty());
}

TEST(Grid, ControlsAreFoundByIdAndTheirName) {
  CProbeGrid grid(1, 1);
  grid.RegisterControl(700, new CGXStatic(&grid), u"Probe Static");
  grid.StoreStyleRowCol(1, 1, &CGXStyle().SetControl(700), gxOverride);
  EXPECT_STREQ(grid.GetControl(1, 1)->GetControlClass(), "CGXStatic");
  EXPECT_EQ(grid.GetControlName(700), CString(u"Probe Static"));
  // A cell naming no registered control is edited with the kit's edit control.
  grid.StoreStyleRowCol(1, 1, &CGXStyle().SetControl(701), gxOverride);
  EXPECT_STREQ(grid.GetControl(1, 1)->GetControlClass(), "CGXEditControl");
}

TEST_F(SmallGrid, HitTestsFindCellsBordersAndNothing) {
  grid.GetParam()->m_wLineHitWidth = 2;
  const struct {
    CPoint at;
    int hit;
    ROWCOL row, col;
  } cases[] = {
      {{10, 10}, GX_CELLHIT, 1, 1},         {{70, 50}, GX_CELLHIT, 3, 2},         {{63, 10}, GX_VERTLINE, 1, 1},
      {{65, 10}, GX_VERTLINE, 1, 1},        {{10, 39}, GX_HORZLINE, 2, 1},        {{127, 30}, GX_VERTLINE, 2, 2},
      {{200, 10}, GX_NOHIT, 1, ROWCOL(-1)}, {{10, 100}, GX_NOHIT, ROWCOL(-1), 1},
  };
  for (const auto& c : cases) {
    ROWCOL row = 0, col = 0;
    EXPECT_EQ(grid.HitTest(c.at, &row, &col), c.hit) << c.at.x << "," << c.at.y;
    EXPECT_EQ(row, c.row) << c.at.x << "," << c.at.y;
    EXPECT_EQ(col, c.col) << c.at.x << "," << c.at.y;
  }
  grid.HideRows(0, 0, FALSE);
  ROWCOL row = 5, col = 5;
  EXPECT_EQ(grid.HitTest(CPoint(50, 5), &row, &col), GX_HEADERHIT);
  EXPECT_EQ(row, 0u);
}

TEST_F(SmallGrid, EditingAsksFirstStoresOnReturnAndDropsOnEscape) {
  struct Case {
    bool refuse;
    Qt::Key key;
    std::vector<std::string> events;
    const char16_t* value;
  };
  const Case cases[] = {
      {false, Qt::Key_Return, {"start 2,1", "end 2,1 typed"}, u"typed"},
      {false, Qt::Key_Escape, {"start 2,1"}, u"r2c1"},
      {true, Qt::Key_Return, {"start 2,1"}, u"r2c1"},
  };
  for (const Case& c : cases) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last case's editor
    grid.SetValueRange(CGXRange(2, 1), u"r2c1");
    grid.events.clear();
    grid.refuseEditing = c.refuse;
    const QPoint at = InViewport(2, 1);
    Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
    Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    Mouse(Viewport(grid), QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    ROWCOL row = 0, col = 0;
    EXPECT_TRUE(grid.GetCurrentCell(&row, &col));
    EXPECT_EQ(CProbeGrid::Cell(row, col), "2,1");
    auto* editor = grid.GetSafeHwnd()->findChild<QLineEdit*>();
    EXPECT_EQ(editor != nullptr && editor->isVisible(), !c.refuse);
    if (editor && editor->isVisible()) {
      EXPECT_EQ(editor->text(), QString("r2c1"));
      editor->setText("typed");
      QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
      QApplication::sendEvent(editor, &key);
      QCoreApplication::processEvents();  // the editor is closed by a queued call
    }
    EXPECT_EQ(grid.events, c.events);
    EXPECT_EQ(grid.GetValueRowCol(2, 1), CString(c.value));
  }
}

// A grid that refuses one text with a warning, and a name cell that refuses to become empty.
class CCheckingGrid : public CProbeGrid {
public:
  CCheckingGrid() : CProbeGrid(3, 2) {
    RegisterControl(GX_IDS_CTRL_EDIT, new CNonEmptyEdit(this), u"Edit");
    HideRows(0, 0);
    HideCols(0, 0);
    MoveWindow(0, 0, 128, 60);
  }
  BOOL OnValidateCell(ROWCOL, ROWCOL) override {
    SetWarningText(u"Not that one.");
    return EditingText() != u"bad";
  }
  struct CNonEmptyEdit : CGXEditControl {
    explicit CNonEmptyEdit(CGXGridCore* grid) : CGXEditControl(grid, GX_IDS_CTRL_EDIT) {}
    BOOL ValidateString(const CString& text) override { return !text.IsEmpty(); }
  };
};

TEST(Grid, ARefusedTextKeepsTheUserInTheCellAfterTheWarningAndNoKeystrokeEmptiesIt) {
  CCheckingGrid grid;
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(ToUtf8(request.text.str()));
    return IDOK;
  });
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.StartEditing());
  auto* editor = grid.GetSafeHwnd()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text(), QString("r1c1"));  // refused keystroke by keystroke
  editor->setText("bad");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, std::vector<std::string>{"Not that one."});
  EXPECT_EQ(grid.GetValueRowCol(1, 1), CString(u"r1c1"));
  QCoreApplication::processEvents();
  editor = nullptr;
  for (QLineEdit* open : grid.GetSafeHwnd()->findChildren<QLineEdit*>())
    if (open->isVisible()) editor = open;
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->text(), QString("bad"));
  editor->setText("good");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.GetValueRowCol(1, 1), CString(u"good"));
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SmallGrid, ListCellsStoreTheKeyOfTheTextShownAndCheckBoxesToggleOnAClick) {
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle()
                                         .SetControl(GX_IDS_CTRL_TABBED_COMBOBOX_WND)
                                         .SetChoiceList(u"Text\t1\nNumber\t4\n")
                                         .SetValue(u"4")
                                         .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, u"The type"),
                     gxOverride);
  grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(u"0"), gxOverride);
  QAbstractItemModel* model = qobject_cast<QTableView*>(grid.GetSafeHwnd())->model();
  EXPECT_EQ(model->data(model->index(0, 0), Qt::ToolTipRole).toString(), QString("The type"));
  EXPECT_FALSE(model->data(model->index(0, 1), Qt::ToolTipRole).isValid());
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.StartEditing());
  auto* combo = grid.GetSafeHwnd()->findChild<QComboBox*>();
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->currentText(), QString("Number"));
  combo->setCurrentIndex(0);
  EXPECT_TRUE(grid.TransferCurrentCell());
  EXPECT_EQ(grid.GetValueRowCol(1, 1), CString(u"1"));
  const QPoint at = InViewport(1, 2);
  Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
  EXPECT_EQ(grid.GetValueRowCol(1, 2), CString(u"1"));
  Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
  EXPECT_EQ(grid.GetValueRowCol(1, 2), CString(u"0"));
}

// A covered cell's editor runs across the whole covered range.
// With several ranges allowed, a Ctrl click adds a range: the selected rows and columns are those
// of both, and the one selected range holds them all. A grid of one range keeps the last block.
TEST_F(SmallGrid, ACtrlClickAddsARangeWhereSeveralAreAllowed) {
  for (bool several : {true, false}) {
    grid.GetParam()->m_bMultipleSelection = several;
    grid.Redraw();
    grid.SetSelection(CGXRange());
    QTest::mouseClick(Viewport(grid), Qt::LeftButton, Qt::NoModifier, InViewport(1, 1));
    QTest::mouseClick(Viewport(grid), Qt::LeftButton, Qt::ControlModifier, InViewport(3, 2));
    if (several) {
      EXPECT_EQ(grid.GetSelectedRanges().size(), 2u);
      EXPECT_EQ(grid.GetSelectedRows(), (std::vector<ROWCOL>{1, 3}));
      EXPECT_EQ(grid.GetSelectedCols(), (std::vector<ROWCOL>{1, 2}));
      EXPECT_EQ(grid.GetSelection(), CGXRange(1, 1, 3, 2));
      EXPECT_TRUE(grid.IsCellSelected(3, 2));
      EXPECT_FALSE(grid.IsCellSelected(2, 1));
    } else {
      EXPECT_LE(grid.GetSelectedRanges().size(), 1u);
      EXPECT_FALSE(grid.IsCellSelected(1, 1) && grid.IsCellSelected(3, 2) && !grid.IsCellSelected(2, 1));
    }
  }
}

// A double click the grid takes opens no editor, and its release is no further click.
TEST_F(SmallGrid, ADoubleClickTheGridTakesOpensNoEditor) {
  grid.takenDoubleClick = 3;
  for (ROWCOL row : {ROWCOL(3), ROWCOL(2)}) {
    grid.events.clear();
    grid.clicked.clear();
    grid.doubled.clear();
    const QPoint at = InViewport(row, 1);
    Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
    Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    Mouse(Viewport(grid), QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    const std::string cell = CProbeGrid::Cell(row, 1);
    if (row == 3) {
      EXPECT_EQ(grid.doubled, (std::vector<std::string>{cell}));
      EXPECT_EQ(grid.clicked, (std::vector<std::string>{cell}));
      EXPECT_TRUE(grid.events.empty());
      EXPECT_FALSE(grid.IsEditing());
    } else {
      EXPECT_EQ(grid.doubled, (std::vector<std::string>{cell}));
      EXPECT_EQ(grid.events, (std::vector<std::string>{"start " + cell}));
      EXPECT_TRUE(grid.IsEditing());
    }
  }
  grid.CancelEditing();
}

TEST_F(SmallGrid, ACoveredCellIsEditedAcrossItsRange) {
  grid.SetCoveredCellsRowCol(2, 1, 2, 2);
  const QPoint at = InViewport(2, 2) + QPoint(32, 0);  // in the second column's half
  Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
  Mouse(Viewport(grid), QEvent::MouseButtonDblClick, Qt::LeftButton, at);
  EXPECT_EQ(grid.events, (std::vector<std::string>{"start 2,1"}));
  auto* editor = grid.GetSafeHwnd()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_GT(editor->width(), 64);
}

// Elsewhere a covered range is its first cell too: for the arrow keys, which step onto it and
// over the rest of it, for its rectangle, and for the clipboard, which holds its value once.
TEST_F(SmallGrid, ACoveredRangeIsOneCellToTheKeysItsRectangleAndTheClipboard) {
  grid.SetCoveredCellsRowCol(2, 1, 2, 2);
  QWidget* table = grid.GetSafeHwnd();
  ASSERT_NE(table, nullptr);
  // Leaving the range up or down, the view may return to the column it came from: any column.
  constexpr ROWCOL kAny = 0;
  const struct {
    ROWCOL row, col;
    Qt::Key key;
    ROWCOL toRow, toCol;
  } steps[] = {
      {1, 2, Qt::Key_Down, 2, 1}, {3, 2, Qt::Key_Up, 2, 1},      {2, 1, Qt::Key_Right, 2, 1},
      {2, 1, Qt::Key_Down, 3, kAny}, {2, 1, Qt::Key_Up, 1, kAny},
  };
  for (const auto& step : steps) {
    grid.SetCurrentCell(step.row, step.col);
    QTest::keyClick(table, step.key);
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(std::pair(row, step.toCol == kAny ? kAny : col), std::pair(step.toRow, step.toCol))
        << CProbeGrid::Cell(step.row, step.col) << " key " << step.key;
  }
  EXPECT_EQ(grid.CalcRectFromRowCol(2, 1, 2, 1), grid.CalcRectFromRowCol(2, 1, 2, 2));
  EXPECT_EQ(grid.CalcRectFromRowCol(2, 1, 2, 1).Width(), 128);
  grid.SetSelection(CGXRange(1, 1, 3, 2));
  ASSERT_TRUE(grid.Copy());
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r1c1\tr1c2\r\nr2c1\t\r\nr3c1\tr3c2\r\n"));
}

TEST_F(SmallGrid, DraggingABorderAsksForEachWidthAndTellsTheEnd) {
  grid.widest = 80;
  QWidget* viewport = Viewport(grid);
  Mouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(64, 10));
  Mouse(viewport, QEvent::MouseMove, Qt::LeftButton, QPoint(74, 10));
  EXPECT_EQ(grid.GetColWidth(1), 74);
  Mouse(viewport, QEvent::MouseMove, Qt::LeftButton, QPoint(94, 10));  // refused: the width stays
  EXPECT_EQ(grid.GetColWidth(1), 74);
  Mouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(94, 10));
  EXPECT_EQ(grid.events, (std::vector<std::string>{"width 1 74", "width 1 94", "width 1 94", "tracked 1 1"}));
  // Below the parameters' minimum nothing is even asked.
  grid.events.clear();
  grid.GetParam()->m_nMinTrackColWidth = 10;
  Mouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(74, 10));
  Mouse(viewport, QEvent::MouseMove, Qt::LeftButton, QPoint(4, 10));
  Mouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(4, 10));
  EXPECT_EQ(grid.events, (std::vector<std::string>{"tracked 1 1"}));
  EXPECT_EQ(grid.GetColWidth(1), 74);
}

// A grid's own cursor shows over the point it names; elsewhere, and while a button is held, the
// kit's arrows stay.
TEST_F(SmallGrid, TheGridNamesItsCursorOverAPoint) {
  grid.cursorOverFirst = LoadCursor(nullptr, IDC_HAND);
  QWidget* viewport = Viewport(grid);
  Mouse(viewport, QEvent::MouseMove, Qt::NoButton, InViewport(1, 1));
  EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
  Mouse(viewport, QEvent::MouseMove, Qt::NoButton, InViewport(1, 2));
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  Mouse(viewport, QEvent::MouseMove, Qt::NoButton, QPoint(64, 10));
  EXPECT_EQ(viewport->cursor().shape(), Qt::SplitHCursor);
  QMouseEvent held(QEvent::MouseMove, QPointF(InViewport(1, 1)), viewport->mapToGlobal(QPointF(InViewport(1, 1))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &held);
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
}

// Once the grid is a drag source, the band just inside the lines of the selected range is a hit
// of its own; a press there asks whether to drag and selects nothing, a press elsewhere asks not.
TEST_F(SmallGrid, TheSelectionsEdgeIsWhereADragStarts) {
  grid.SetSelection(CGXRange(1, 1, 2, 1));
  const struct {
    CPoint at;
    bool source;
    int hit;
  } cases[] = {
      {{32, 5}, true, GX_SELEDGEHIT},  {{5, 30}, true, GX_SELEDGEHIT}, {{32, 34}, true, GX_SELEDGEHIT},
      {{32, 25}, true, GX_CELLHIT},    {{32, 50}, true, GX_CELLHIT},   {{96, 5}, true, GX_CELLHIT},
      {{32, 5}, false, GX_CELLHIT},
  };
  for (const auto& c : cases) {
    grid.EnableOleDataSource(c.source ? 1 : 0);
    EXPECT_EQ(grid.HitTest(c.at, nullptr, nullptr), c.hit) << c.at.x << "," << c.at.y << " " << c.source;
  }
  grid.EnableOleDataSource(1);
  const auto press = [&](CPoint at) {
    const QPoint point = Viewport(grid)->mapFrom(grid.GetSafeHwnd(), QPoint(at.x, at.y));
    Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, point);
    Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, point);
  };
  press({32, 5});
  EXPECT_EQ(grid.dragAsked, std::vector<std::string>{"1,1"});
  EXPECT_EQ(grid.GetSelection(), CGXRange(1, 1, 2, 1));
  EXPECT_TRUE(grid.clicked.empty());
  press({32, 50});
  EXPECT_EQ(grid.dragAsked.size(), 1u);
  EXPECT_EQ(grid.clicked, std::vector<std::string>{"3,1"});
}

// 9 rows of 20 and 4 columns of 64 pixels in a window of 150 x 70, the first row and column
// frozen and that column a row header.
struct FrozenGrid : ::testing::Test {
  FrozenGrid() {
    grid.HideRows(0, 0);
    grid.HideCols(0, 0);
    grid.MoveWindow(0, 0, 150, 70);
    grid.SetFrozenRows(1);
    grid.SetFrozenCols(1, 1);
    grid.GetParam()->m_bMultipleSelection = true;
    grid.Redraw();
  }
  void Scroll(int x, int y) {
    auto* table = qobject_cast<QTableView*>(grid.GetSafeHwnd());
    ASSERT_NE(table, nullptr);
    table->horizontalScrollBar()->setValue(x);
    table->verticalScrollBar()->setValue(y);
    QApplication::processEvents();
  }
  void Press(ROWCOL row, Qt::KeyboardModifiers modifiers) {
    const CPoint centre = grid.CalcRectFromRowCol(row, 1, row, 1).CenterPoint();
    QTest::mouseClick(Viewport(grid), Qt::LeftButton, modifiers,
                      Viewport(grid)->mapFrom(grid.GetSafeHwnd(), QPoint(centre.x, centre.y)));
  }
  CProbeGrid grid{9, 4};
};

// Scrolled by (70, 50), the frozen row and column are measured, hit and drawn where they were;
// the other cells move, and those scrolled beneath the frozen ones are neither hit nor shown.
TEST_F(FrozenGrid, TheFirstRowAndColumnStayWhileTheRestScrollsBeneathThem) {
  grid.SetStyleRange(CGXRange(1, 1, 1, 4), CGXStyle().SetInterior(RGB(255, 0, 0)));
  grid.SetStyleRange(CGXRange(2, 1, 9, 1), CGXStyle().SetInterior(RGB(0, 0, 255)));
  Scroll(70, 50);
  EXPECT_EQ(grid.CalcRectFromRowCol(1, 3, 1, 3), CRect(128 - 70, 0, 192 - 70, 20));
  EXPECT_EQ(grid.CalcRectFromRowCol(5, 1, 5, 1), CRect(0, 80 - 50, 64, 100 - 50));
  EXPECT_EQ(grid.CalcRectFromRowCol(1, 1, 1, 1), CRect(0, 0, 64, 20));
  const struct {
    CPoint at;
    ROWCOL row, col;
  } hits[] = {{{30, 10}, 1, 1}, {{100, 10}, 1, 3}, {{30, 40}, 5, 1}, {{100, 40}, 5, 3}};
  for (const auto& hit : hits) {
    ROWCOL row = 0, col = 0;
    EXPECT_EQ(grid.HitTest(hit.at, &row, &col), GX_CELLHIT) << hit.at.x << "," << hit.at.y;
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(hit.row, hit.col)) << hit.at.x << "," << hit.at.y;
  }
  const QImage shown = Viewport(grid)->grab().toImage();
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  EXPECT_EQ(shown.pixel(58, 15), red) << "the corner";
  EXPECT_EQ(shown.pixel(110, 15), red) << "the frozen row over scrolled columns";
  EXPECT_EQ(shown.pixel(58, 45), blue) << "the frozen column over scrolled rows";
  EXPECT_NE(shown.pixel(110, 45), red);
  EXPECT_NE(shown.pixel(110, 45), blue);
  // A cell made current comes out from under the frozen row and column.
  grid.SetCurrentCell(3, 2);
  const CRect current = grid.CalcRectFromRowCol(3, 2, 3, 2);
  EXPECT_GE(current.top, 20);
  EXPECT_GE(current.left, 64);
}

// A press in the row-header column selects the row; Shift extends it to the row pressed before,
// Ctrl adds one; the frozen corner is no row's header.
TEST_F(FrozenGrid, APressOnTheRowHeaderSelectsWholeRows) {
  const struct {
    ROWCOL row;
    Qt::KeyboardModifiers modifiers;
    std::vector<CGXRange> ranges;
  } presses[] = {
      {3, Qt::NoModifier, {CGXRange(3, 1, 3, 4)}},
      {2, Qt::ShiftModifier, {CGXRange(2, 1, 3, 4)}},
      {3, Qt::NoModifier, {CGXRange(3, 1, 3, 4)}},
      {2, Qt::ControlModifier, {CGXRange(3, 1, 3, 4), CGXRange(2, 1, 2, 4)}},
  };
  for (const auto& press : presses) {
    Press(press.row, press.modifiers);
    EXPECT_EQ(grid.GetSelectedRanges(), press.ranges) << press.row;
    ROWCOL row = 0, col = 0;
    EXPECT_TRUE(grid.GetCurrentCell(&row, &col));
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(press.row, ROWCOL(2)));
  }
  EXPECT_TRUE(grid.clicked.empty()) << "a header press is no click on a cell";
  Press(1, Qt::NoModifier);
  EXPECT_EQ(grid.clicked, std::vector<std::string>{"1,1"});
}

// Wrapped, a cell's lines break between words where they would pass the width; a word wider
// than the width keeps a line of its own, and the text's own line breaks always hold.
TEST(Grid, WrappedTextBreaksBetweenWords) {
  QImage image(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&image, 96, 96);
  CDC dc(&device);
  LOGFONT logfont{};
  logfont.lfHeight = -12;
  SetFixedText(logfont.lfFaceName, u"Liberation Sans");
  CFont font;
  font.CreateFontIndirect(&logfont);
  dc.SelectObject(&font);
  const auto width = [&](const WCHAR* text) { return dc.GetTextExtent(text, int(std::u16string_view(text).size())).cx; };
  const struct {
    const WCHAR* text;
    bool wrap;
    int width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"one two three", false, 1, {u"one two three"}},
      {u"one two three", true, width(u"one two three"), {u"one two three"}},
      {u"one two three", true, width(u"one two"), {u"one two", u"three"}},
      {u"one two three", true, 1, {u"one", u"two", u"three"}},
      {u"a b\r\nc", true, 1000, {u"a b", u"c"}},
      {u"a b\nc", false, 1, {u"a b", u"c"}},
      {u"", true, 10, {u""}},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> lines;
    for (const CString& line : GridTextLines(&dc, c.text, c.wrap, c.width)) lines.emplace_back(line.GetString());
    EXPECT_EQ(lines, c.lines) << ToUtf8(std::u16string(c.text)) << " in " << c.width;
  }
}

// A click below the last row is told as a click outside the cells; one on a cell is not.
TEST_F(SmallGrid, AClickBelowTheRowsIsOutsideTheCells) {
  grid.MoveWindow(0, 0, 128, 100);
  QApplication::processEvents();
  const QPoint below = Viewport(grid)->mapFrom(grid.GetSafeHwnd(), QPoint(10, 80));
  for (const QPoint& at : {InViewport(2, 1), below}) {
    Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
    Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
  }
  std::vector<std::string> outside;
  for (const std::string& event : grid.events)
    if (event.rfind("outside", 0) == 0) outside.push_back(event);
  EXPECT_EQ(outside, std::vector<std::string>{"outside 10,80"});
}

TEST_F(SmallGrid, CopyPutsTheRangeAsTabbedLines) {
  EXPECT_FALSE(grid.Copy());
  grid.SetCurrentCell(3, 2);
  ASSERT_TRUE(grid.Copy());
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r3c2\r\n"));
  grid.SetSelection(CGXRange(0, 0, 2, 2));
  ASSERT_TRUE(grid.Copy());
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r1c1\tr1c2\r\nr2c1\tr2c2\r\n"));
  grid.HideCols(1, 1);
  ASSERT_TRUE(grid.Copy());
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r1c2\r\nr2c2\r\n"));
}

TEST(Grid, PagesHoldWholeRowsAndColumns) {
  CProbeGrid grid(5, 3);  // rows of 20, columns of 64, headers of 20 x 40
  const struct {
    CRect page;
    std::vector<CGXRange> pages;
  } cases[] = {
      {CRect(0, 0, 300, 200), {CGXRange(1, 1, 5, 3)}},
      {CRect(0, 0, 200, 70),
       {CGXRange(1, 1, 2, 2), CGXRange(3, 1, 4, 2), CGXRange(5, 1, 5, 2), CGXRange(1, 3, 2, 3), CGXRange(3, 3, 4, 3),
        CGXRange(5, 3, 5, 3)}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(grid.CalcPrintPages(c.page), c.pages) << c.page.Width() << " x " << c.page.Height();
  // A page smaller than a row and a column still shows one of each, cut.
  EXPECT_EQ(grid.CalcPrintPages(CRect(0, 0, 50, 30)).size(), 15u);
  // Fitted to the page's width, each page runs across every column.
  grid.GetParam()->m_bPrintFitToPageWidth = true;
  EXPECT_EQ(grid.CalcPrintPages(CRect(0, 0, 200, 70)),
            (std::vector<CGXRange>{CGXRange(1, 1, 2, 3), CGXRange(3, 1, 4, 3), CGXRange(5, 1, 5, 3)}));
}

TEST(Grid, ALineBetweenTwoCellsIsDrawnOnce) {
  CProbeGrid grid(1, 2);
  grid.HideRows(0, 0);
  grid.HideCols(0, 0);
  const CGXPen line(PS_SOLID, 1, 0x000000);
  grid.ChangeStandardStyle(CGXStyle().SetValue(u"").SetBorders(gxBorderLeft, line).SetBorders(gxBorderRight, line),
                           gxOverride);
  grid.SetValueRange(CGXRange(1, 1, 1, 2), u"");
  QImage image(128, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    grid.OnGridPrepareDC(&dc);
    grid.OnGridDraw(&dc);
  }
  std::string row;
  for (int x = 0; x < 128; ++x) row += qGray(image.pixel(x, 10)) < 128 ? '#' : '.';
  EXPECT_EQ(row, "#" + std::string(62, '.') + "#" + std::string(63, '.') + "#");
}

// A printed page counts in screen pixels: on a device of twice the resolution each cell takes
// twice the pixels.
// A covered range is one cell: drawn once across its columns with its first cell's text, and hit
// as that cell; uncovered, the cells are apart again.
TEST(Grid, CoveredCellsDrawAndHitAsTheirFirstCell) {
  CProbeGrid grid(2, 2);
  grid.HideRows(0, 0);
  grid.HideCols(0, 0);
  const CGXPen line(PS_SOLID, 1, 0x000000);
  grid.ChangeStandardStyle(CGXStyle().SetBorders(gxBorderLeft, line).SetBorders(gxBorderRight, line), gxOverride);
  grid.SetValueRange(CGXRange(1, 1, 1, 2), u"");
  const auto drawnRow = [&] {
    QImage image(128, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      grid.OnGridPrepareDC(&dc);
      grid.OnGridDraw(&dc);
    }
    std::string row;
    for (int x = 0; x < 128; ++x) row += qGray(image.pixel(x, 10)) < 128 ? '#' : '.';
    return row;
  };
  const auto hit = [&](CPoint point) {
    ROWCOL row = 0, col = 0;
    EXPECT_EQ(grid.HitTest(point, &row, &col), GX_CELLHIT);
    return std::pair(row, col);
  };
  grid.SetCoveredCellsRowCol(1, 1, 1, 2);
  CGXRange covered;
  ASSERT_TRUE(grid.GetCoveredCellsRowCol(1, 2, covered));
  EXPECT_EQ(covered, CGXRange(1, 1, 1, 2));
  EXPECT_FALSE(grid.GetCoveredCellsRowCol(2, 2, covered));
  EXPECT_EQ(drawnRow(), "#" + std::string(126, '.') + "#");
  EXPECT_EQ(hit(CPoint(100, 10)), std::pair(ROWCOL(1), ROWCOL(1)));
  EXPECT_EQ(hit(CPoint(100, 30)), std::pair(ROWCOL(2), ROWCOL(2))) << "the next row is not covered";
  grid.SetCoveredCellsRowCol(1, 1, 1, 1);
  EXPECT_FALSE(grid.GetCoveredCellsRowCol(1, 2, covered));
  EXPECT_EQ(drawnRow(), "#" + std::string(62, '.') + "#" + std::string(63, '.') + "#");
  EXPECT_EQ(hit(CPoint(100, 10)), std::pair(ROWCOL(1), ROWCOL(2)));
}

// A page that starts or ends inside a covered range draws its part of the range, and only that.
TEST(Grid, APageThatSplitsACoveredRangeDrawsItsPart) {
  CProbeGrid grid(1, 3);
  grid.HideRows(0, 0);
  grid.HideCols(0, 0);
  grid.SetValueRange(CGXRange(1, 1, 1, 3), u"");
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetInterior(0x0000FF));
  grid.SetCoveredCellsRowCol(1, 1, 1, 2);
  const auto filled = [&](const CGXRange& range) {
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      grid.PrintPage(&dc, CRect(0, 0, 200, 20), range);
    }
    std::string row;
    for (int x = 0; x < 200; x += 8) row += image.pixel(x, 10) == qRgb(255, 0, 0) ? '#' : '.';
    return row;
  };
  EXPECT_EQ(filled(CGXRange(1, 2, 1, 3)), std::string(8, '#') + std::string(17, '.')) << "from its second column";
  EXPECT_EQ(filled(CGXRange(1, 1, 1, 1)), std::string(8, '#') + std::string(17, '.')) << "its first column alone";
  EXPECT_EQ(filled(CGXRange(1, 1, 1, 3)), std::string(16, '#') + std::string(9, '.'));
}

TEST(Grid, APrintedPageMapsScreenPixelsToTheDevice) {
  CProbeGrid grid(1, 2);
  grid.HideRows(0, 0);
  grid.HideCols(0, 0);
  const CGXPen line(PS_SOLID, 1, 0x000000);
  grid.ChangeStandardStyle(CGXStyle().SetValue(u"").SetBorders(gxBorderRight, line), gxOverride);
  grid.SetValueRange(CGXRange(1, 1, 1, 2), u"");
  const auto lines = [&](int dpi) {
    QImage image(300, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, dpi, dpi);
      CDC dc(&device);
      grid.PrintPage(&dc, CRect(0, 0, 140, 30), CGXRange(1, 1, 1, 2));
    }
    std::vector<int> dark;
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, 5)) < 128 && (dark.empty() || dark.back() + 2 < x)) dark.push_back(x);
    return dark;
  };
  EXPECT_EQ(lines(96), (std::vector<int>{63, 127}));
  const std::vector<int> doubled = lines(192);
  ASSERT_EQ(doubled.size(), 2u);
  EXPECT_NEAR(doubled[0], 126, 2);
  EXPECT_NEAR(doubled[1], 254, 2);
}

// No cell is current after (0, 0); copying a range takes it whatever is selected.
TEST(Grid, TheCurrentCellClearsAndARangeCopiesWithoutASelection) {
  CProbeGrid grid(2, 2);
  grid.GetParam()->m_bAllowSelection = false;
  ASSERT_TRUE(grid.SetCurrentCell(2, 2));
  EXPECT_TRUE(grid.SetCurrentCell(0, 0));
  EXPECT_FALSE(grid.GetCurrentCell(nullptr, nullptr));
  EXPECT_FALSE(grid.Copy()) << "nothing current, nothing selected";
  ASSERT_TRUE(grid.CopyRange(CGXRange(1, 1, 2, 2)));
  EXPECT_EQ(QApplication::clipboard()->text(), QString("r1c1\tr1c2\r\nr2c1\tr2c2\r\n"));
}

// A picture cell draws the picture its value names at 6 pixels from its left edge, over its ground.
TEST(Grid, APictureCellDrawsThePictureItsValueNames) {
  QImage blank(16, 16, QImage::Format_ARGB32);
  blank.fill(QColor(255, 0, 255));
  QImage line = blank;
  for (int y = 0; y < 16; ++y) line.setPixel(3, y, qRgb(0, 0, 255));  // picture 1: a blue line at x 3
  CImageList images;
  images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 0);
  CBitmap first, second;
  first.CreateFromPixels(blank);
  second.CreateFromPixels(line);
  images.Add(&first, RGB(255, 0, 255));
  images.Add(&second, RGB(255, 0, 255));
  CProbeGrid grid(1, 1);
  grid.HideRows(0, 0);
  grid.HideCols(0, 0);
  grid.RegisterControl(700, new CGXImageCell(&grid, &images));
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(700).SetValue(u"1").SetInterior(0xFFFFFF), gxOverride);
  grid.SetColWidth(1, 1, 40);
  QImage image(40, 20, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    grid.OnGridPrepareDC(&dc);
    grid.OnGridDraw(&dc);
  }
  std::string row;
  for (int x = 0; x < 40; ++x) row += image.pixel(x, 8) == qRgb(0, 0, 255) ? '#' : qGray(image.pixel(x, 8)) > 128 ? '.' : ' ';
  EXPECT_EQ(row.substr(1, 20), std::string(8, '.') + "#" + std::string(11, '.'));
}

}  // namespace

namespace {

// A grid that can refuse left presses on its cells.
class CPressGrid : public CProbeGrid {
public:
  using CProbeGrid::CProbeGrid;
  BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) override {
    events.push_back("press " + Cell(row, col));
    return !refusePress;
  }
  bool refusePress = false;
};

// An editable list whose texts come from its owner each time it drops.
class CListedCombo : public CGXComboBox {
public:
  explicit CListedCombo(CGXGridCore* grid) : CGXComboBox(grid, 1, 2, 0) {}
  void OnFillDroppedList(std::vector<CString>& items, ROWCOL, ROWCOL) override {
    ++fills;
    items = offered;
  }
  std::vector<CString> offered;
  int fills = 0;
};

TEST(Grid, ARefusedPressAndItsReleaseDoNothingAndAnEditableListFillsWhenItDrops) {
  CPressGrid grid(2, 2);
  grid.HideRows(0, 0);
  grid.HideCols(0, 0);
  grid.MoveWindow(0, 0, 128, 60);
  grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(u"0"), gxOverride);
  grid.SetCurrentCell(2, 1);
  grid.refusePress = true;
  const CRect cell = grid.CalcRectFromRowCol(1, 2, 1, 2);
  const QPoint at = Viewport(grid)->mapFrom(grid.GetSafeHwnd(), QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
  Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
  EXPECT_EQ(grid.GetValueRowCol(1, 2), CString(u"0"));
  EXPECT_TRUE(grid.IsCurrentCell(2, 1));
  grid.refusePress = false;
  Mouse(Viewport(grid), QEvent::MouseButtonPress, Qt::LeftButton, at);
  Mouse(Viewport(grid), QEvent::MouseButtonRelease, Qt::LeftButton, at);
  EXPECT_EQ(grid.GetValueRowCol(1, 2), CString(u"1"));
  EXPECT_EQ(grid.events, (std::vector<std::string>{"press 1,2", "press 1,2"}));

  auto* list = new CListedCombo(&grid);
  grid.RegisterControl(7000, list);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(7000).SetValue(u"typed"), gxOverride);
  list->offered = {u"Alpha", u"Beta"};
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(list->DropDown());
  QApplication::processEvents();  // the new editor drops its list once it is shown
  auto* combo = grid.GetSafeHwnd()->findChild<QComboBox*>();
  ASSERT_TRUE(combo && combo->isEditable());
  EXPECT_EQ(list->fills, 1);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText(), QString("typed")) << "filling leaves the text as it was";
  EXPECT_TRUE(list->GetDroppedState());
  combo->hidePopup();
  combo->setEditText("Gamma");
  EXPECT_TRUE(grid.TransferCurrentCell());
  EXPECT_EQ(grid.GetValueRowCol(1, 1), CString(u"Gamma"));
}

}  // namespace
