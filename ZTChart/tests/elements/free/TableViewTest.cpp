// The grid of a free table on real widgets: the table's cells, fonts and sizes at the view's zoom,
// the neighbour kept by column tracking, right clicks, editing a tagged text, and the picture of
// the hidden grid against the grid on screen.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "FreeTableFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "TableEditorFake.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/free/CZTTableView.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/PainterDevice.h"

namespace elements {
namespace {

std::u16string Name(size_t r, size_t c) { return {u'R', char16_t(u'0' + r), u'C', char16_t(u'0' + c)}; }

void Click(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

class TableViewTest : public FreeTableTest {
protected:
  CZTFreeObjTable* MakeTable(const CDRect& rect, std::vector<double> widths, std::vector<double> heights,
                             const std::function<void(XChDrawingTableItem*, size_t, size_t)>& cell = {}) {
    drawing = Table(rect, std::move(widths), std::move(heights), cell);
    built = std::make_unique<CZTChart>(subChart.get());
    built->Init(nullptr, nullptr);
    view = std::make_unique<CInchView>(built.get());
    return dynamic_cast<CZTFreeObjTable*>(built->GetFreeObjList().GetHead());
  }
  void SetFont(XChDrawingTableItem* item, LONG height) {
    SetStyle<CTextStyle>(item, XP_TEXT, CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT, [&](CTextStyle& s) {
      s.SetFaceName(u"Arial");
      s.font.lfHeight = height;
    });
  }
  // A grid laid out over the table at the view's zoom.
  void LayOut(CZTTableView& grid, CZTFreeObjTable* table, bool forMetafile) {
    grid.SetLayoutParameters(table);
    grid.SetLayoutViewDependParameters(table, view.get(), forMetafile);
  }
  QWidget* Viewport(CZTTableView& grid) { return grid.GetSafeHwnd()->findChild<QWidget*>("qt_scrollarea_viewport"); }
  QPoint Middle(CZTTableView& grid, ROWCOL row, ROWCOL col) {
    const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }

  XPtr<XChDrawing> drawing;
  std::unique_ptr<CZTChart> built;
  std::unique_ptr<CInchView> view;
};

TEST_F(TableViewTest, ATableGivesOneCellPerTableCellUnderHiddenHeaders) {
  CZTFreeObjTable* table = MakeTable({0.5, 0.5, 2.5, 2.0}, {1.0, 1.0}, {0.5, 0.5, 0.5});
  ASSERT_NE(table, nullptr);
  CZTTableView grid(nullptr);
  LayOut(grid, table, true);
  EXPECT_EQ(grid.GetRowCount(), 3u);
  EXPECT_EQ(grid.GetColCount(), 2u);
  EXPECT_TRUE(grid.IsRowHidden(0) && grid.IsColHidden(0));
  for (size_t r = 0; r < 3; ++r)
    for (size_t c = 0; c < 2; ++c) {
      EXPECT_EQ(grid.GetValueRowCol(ROWCOL(r + 1), ROWCOL(c + 1)), CString(Name(r, c).c_str()));
      EXPECT_STREQ(grid.GetControl(ROWCOL(r + 1), ROWCOL(c + 1))->GetControlClass(), "CZTTableCellEdit");
    }
  auto* editor = dynamic_cast<CZTTableCellEdit*>(grid.GetRegisteredControl(CZTTableView::kCellControl));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetTableView(), &grid);
}

TEST_F(TableViewTest, FontsFollowTheZoomAndNeverVanish) {
  CZTFreeObjTable* table = MakeTable({0.5, 0.5, 2.5, 1.0}, {1.0, 1.0}, {0.5},
                                     [&](XChDrawingTableItem* item, size_t, size_t) { SetFont(item, -13); });
  ASSERT_NE(table, nullptr);
  CZTTableView grid(nullptr);
  const struct {
    double zoom;
    LONG height;
  } cases[] = {{1.0, -13}, {2.0, -26}, {0.01, -1}, {0.5, -7}};
  for (const auto& c : cases) {
    view->SetZoom(c.zoom);
    LayOut(grid, table, true);
    EXPECT_EQ(grid.ComposeStyleRowCol(1, 2).GetFont().lfHeight, c.height) << c.zoom;
  }
}

TEST_F(TableViewTest, RoundedColumnsAreFittedToTheWindowFromTheFirstColumn) {
  CZTFreeObjTable* table = MakeTable({0.5, 0.5, 2.5, 1.0}, {0.5, 0.5, 0.5, 0.5}, {0.5});
  ASSERT_NE(table, nullptr);
  CDRect inner = table->GetInnerRect();
  view->ABStoDP(inner);
  const int window = int(std::lround(inner.Width()));
  // Three columns of 0.25 inch (24 pixels) and a last one that leaves the window 3 pixels wider.
  const int last = window - 3 - 72;
  ASSERT_GT(last, 10);
  std::vector<double> widths = {0.25, 0.25, 0.25, last / 96.0};
  SetStyle<CDrawingTableStyle>(drawing->GetTable(), XP_DRAWING_TABLE, CDrawingTableStyle::M_COLUMN_WIDTHS,
                               [&](CDrawingTableStyle& s) { s.columnWidths.SetArray(4, widths.data()); });
  CZTTableView grid(nullptr);
  LayOut(grid, table, true);
  EXPECT_EQ(grid.GetColWidth(1), 25);
  EXPECT_EQ(grid.GetColWidth(2), 25);
  EXPECT_EQ(grid.GetColWidth(3), 25);
  EXPECT_EQ(grid.GetColWidth(4), last);
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(grid.CalcRectFromRowCol(0, 0, 1, 4).Size(), client.Size());
}

TEST_F(TableViewTest, TrackingKeepsTheNeighbourAtFivePixels) {
  CZTFreeObjTable* table = MakeTable({0.5, 0.5, 1.5, 1.5}, {0.5, 0.5}, {0.5, 0.5});
  ASSERT_NE(table, nullptr);
  CZTTableView grid(nullptr);
  LayOut(grid, table, true);
  const int first = grid.GetColWidth(1), both = first + grid.GetColWidth(2);
  const int top = grid.GetRowHeight(1), rows = top + grid.GetRowHeight(2);
  const struct {
    bool column;
    ROWCOL index;
    int size;
    bool taken;
  } cases[] = {
      {true, 1, both - 6, true},  {true, 1, both - 5, false},  {true, 1, both, false}, {true, 1, 5, true},
      {true, 1, 4, false},        {true, 2, 500, true},  // the last column has no neighbour
      {false, 1, rows - 6, true}, {false, 1, rows - 5, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.column ? grid.OnTrackColWidthMove(c.index, c.size) : grid.OnTrackRowHeightMove(c.index, c.size),
              c.taken)
        << c.column << " " << c.index << " " << c.size;
}

// A border dragged far past the next column's right edge, in steps: the grid widens the column up
// to six pixels short of that edge, tells the controller with the widths it started with, and the
// border takes what the controller leaves.
TEST_F(TableViewTest, ADraggedBorderStopsShortOfTheNextEdgeAndTakesTheControllersSize) {
  CZTFreeObjTable* table = MakeTable({0.5, 0.5, 1.5, 1.0}, {0.5, 0.5}, {0.5});
  ASSERT_NE(table, nullptr);
  const struct {
    int corrected;  // 0 leaves the asked size
  } cases[] = {{0}, {20}};
  for (const auto& c : cases) {
    CRecordingTableEditor controller;
    controller.table = table;
    controller.correctedSize = c.corrected;
    CZTTableView grid(&controller);
    controller.gridView = &grid;
    LayOut(grid, table, false);
    grid.ShowWindow(SW_SHOW);
    const int first = grid.GetColWidth(1), both = first + grid.GetColWidth(2);
    const CRect cell = grid.CalcRectFromRowCol(1, 1, 1, 1);
    const CPoint border(cell.right - 1, (cell.top + cell.bottom) / 2);
    ASSERT_EQ(grid.HitTest(border, nullptr, nullptr), GX_VERTLINE);
    QWidget* viewport = Viewport(grid);
    const QPoint at = viewport->mapFrom(grid.GetSafeHwnd(), QPoint(border.x, border.y));
    Click(viewport, QEvent::MouseButtonPress, Qt::LeftButton, at);
    // Coarse moves: the last one taken before the limit is not the limit.
    for (int dx = 11; dx <= both; dx += 11) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(dx, 0)), viewport->mapToGlobal(QPointF(at + QPoint(dx, 0))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    Click(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(both, 0));
    const std::string told = CRecordingTableEditor::Cell("OnTableEndTracking", 0, 1) + " 2 " + std::to_string(both - 6);
    EXPECT_EQ(controller.calls, std::vector<std::string>{told}) << c.corrected;
    EXPECT_EQ(controller.seenSize, first) << c.corrected;
    EXPECT_EQ(grid.GetColWidth(1), c.corrected ? c.corrected : both - 6) << c.corrected;
  }
}

TEST_F(TableViewTest, OnlyAnActiveControllerHearsOfRightClicksOnCells) {
  CZTFreeObjTable* table = MakeTable({0.5, 0.5, 2.5, 1.5}, {1.0, 1.0}, {0.5, 0.5});
  ASSERT_NE(table, nullptr);
  const struct {
    bool controller, inactive, headers;
    std::vector<std::string> calls;
  } cases[] = {
      {true, false, false, {CRecordingTableEditor::Cell("ShowCellContextMenu", 2, 1)}},
      {true, false, true, {}},  // the click lands on the shown column header
      {true, true, false, {}},
      {false, false, false, {}},
  };
  for (const auto& c : cases) {
    CRecordingTableEditor controller;
    controller.inactive = c.inactive;
    CZTTableView grid(c.controller ? &controller : nullptr);
    LayOut(grid, table, false);
    if (c.headers) grid.HideRows(0, 0, FALSE);
    grid.ShowWindow(SW_SHOW);
    // The middle of cell (2, 1), or of its column's header.
    auto* view = qobject_cast<QTableView*>(grid.GetSafeHwnd());
    ASSERT_NE(view, nullptr);
    QWidget* target = c.headers ? static_cast<QWidget*>(view->horizontalHeader()) : Viewport(grid);
    ASSERT_NE(target, nullptr);
    QPoint at = target->mapFrom(grid.GetSafeHwnd(), Middle(grid, 2, 1));
    if (c.headers) at.setY(target->height() / 2);
    Click(target, QEvent::MouseButtonPress, Qt::RightButton, at);
    Click(target, QEvent::MouseButtonRelease, Qt::RightButton, at);
    EXPECT_EQ(controller.calls, c.calls) << c.controller << c.inactive << c.headers;
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(row == 2 && col == 1, !c.calls.empty());
  }
}

TEST_F(TableViewTest, AnEditedCellShowsItsTagsAndTheControllerHearsTheEnd) {
  CZTFreeObjTable* table =
      MakeTable({0.5, 0.5, 2.5, 1.0}, {1.0, 1.0}, {0.5}, [&](XChDrawingTableItem* item, size_t, size_t c) {
        if (c == 1) SetCellText(item, u"On [$TODAY]");
      });
  ASSERT_NE(table, nullptr);
  CRecordingTableEditor controller;
  controller.table = table;
  CZTTableView grid(&controller);
  LayOut(grid, table, false);
  grid.ShowWindow(SW_SHOW);
  const CString shown = grid.GetValueRowCol(1, 2);
  ASSERT_EQ(shown.Find(u"[$"), -1) << "the tag is expanded for display";

  QWidget* viewport = Viewport(grid);
  const QPoint at = viewport->mapFrom(grid.GetSafeHwnd(), Middle(grid, 1, 2));
  Click(viewport, QEvent::MouseButtonPress, Qt::LeftButton, at);
  Click(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, at);
  Click(viewport, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
  auto* editor = grid.GetSafeHwnd()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QString("On [$TODAY]"));

  editor->setText("Changed");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QCoreApplication::processEvents();  // the editor is closed by a queued call
  EXPECT_EQ(controller.calls, std::vector<std::string>{CRecordingTableEditor::Cell("OnTableEndEditing", 1, 2)});
  EXPECT_EQ(grid.GetValueRowCol(1, 2), CString(u"Changed"));
}

class TablePictureTest : public TableViewTest {
protected:
  CZTFreeObjTable* Striped() {
    return MakeTable(
        {0.5, 0.5, 3.0, 1.5}, {1.0, 0.75, 0.75}, {0.25, 0.5, 0.25}, [&](XChDrawingTableItem* item, size_t r, size_t c) {
          SetStyle<CTextStyle>(item, XP_TEXT, CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_ALIGN,
                               [&](CTextStyle& s) {
                                 s.SetFaceName(u"Liberation Sans");
                                 s.font.lfHeight = -10;
                                 s.align = uint8_t(((r + c) % 3) * 2 | (r % 3) * 8);
                               });
        });
  }
  static std::vector<uint8_t> Bytes(HENHMETAFILE emf) {
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data());
    return bytes;
  }
};

TEST_F(TablePictureTest, TheHiddenGridsPictureHoldsEachTextInItsCell) {
  CZTFreeObjTable* table = Striped();
  ASSERT_NE(table, nullptr);
  CZTTableView grid(nullptr);
  LayOut(grid, table, true);
  HENHMETAFILE emf = grid.CreateMetaFileW();
  ASSERT_NE(emf, nullptr);
  const std::vector<uint8_t> bytes = Bytes(emf);
  DeleteEnhMetaFile(emf);
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(bytes.data(), bytes.size(), records));
  const auto texts = CRecordedDrawing::TextsOf(bytes, records);
  EXPECT_EQ(texts.size(), 9u);
  for (size_t r = 0; r < 3; ++r)
    for (size_t c = 0; c < 3; ++c) {
      const CRect cell = grid.CalcRectFromRowCol(ROWCOL(r + 1), ROWCOL(c + 1), ROWCOL(r + 1), ROWCOL(c + 1));
      const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == Name(r, c); });
      ASSERT_NE(found, texts.end()) << r << c;
      const RECTL& b = found->bounds;
      EXPECT_TRUE(b.left >= cell.left && b.right <= cell.right && b.top >= cell.top && b.bottom <= cell.bottom)
          << r << c << ": " << b.left << "," << b.top << " " << b.right << "," << b.bottom;
    }
}

// The picture played back and the grid on screen differ in at most 1% of their pixels by more
// than a quarter of a colour channel: text is drawn the same way, only its smoothing may differ.
TEST_F(TablePictureTest, TheGridOnScreenAndItsPicturePlayedBackAgree) {
  CZTFreeObjTable* table = Striped();
  ASSERT_NE(table, nullptr);
  CRecordingTableEditor controller;
  CZTTableView screen(&controller), hidden(nullptr);
  LayOut(screen, table, false);
  LayOut(hidden, table, true);
  screen.ShowWindow(SW_SHOW);
  screen.GetSafeHwnd()->clearFocus();  // no frame around a current cell
  const QImage shown = screen.GetSafeHwnd()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  HENHMETAFILE emf = hidden.CreateMetaFileW();
  ASSERT_NE(emf, nullptr);
  const std::vector<uint8_t> bytes = Bytes(emf);
  DeleteEnhMetaFile(emf);
  Gdiplus::MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(bytes.data(), bytes.size(), header));
  QImage played(shown.size(), QImage::Format_ARGB32);
  played.fill(Qt::white);
  {
    CPainterDevice device(&played, 96, 96);
    std::string error;
    ASSERT_TRUE(CEmfPlayer::Play(bytes, device, Gdiplus::Matrix(), header, &error)) << error;
  }
  ASSERT_FALSE(shown.isNull());
  int differing = 0, inked = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = played.pixel(x, y);
      const int most =
          std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      differing += most > 64;
      inked += qGray(a) < 128;
    }
  EXPECT_GT(inked, 200) << "the texts and lines are on screen";
  EXPECT_LE(differing, shown.width() * shown.height() / 100) << "of " << shown.width() << " x " << shown.height();
}

}  // namespace
}  // namespace elements
