// The designer canvas offscreen over real layouts: where drops put items, how rows open and
// close, the measures of items, margins and columns, the margin tooltip and in-place editing.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "DesignerFixture.h"
#include "RegionalMeasure.h"
#include "TempRegistry.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "platform/Registry.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Messages.h"
#include "sheets/designer/DesignerCursors.h"
#include "sheets/designer/Label6Form.h"
#include "sheets/designer/TextBoxEdit.h"
#include "vlx/XIterator.h"

namespace designer {
namespace {

class CPageStub : public ILabel6Page {
public:
  void formatCells(int pageType) override { formatted.push_back(pageType); }
  void updateButtons() override { ++updates; }
  void setDirty(bool on) override { dirty = on; }
  bool isMetric() const override { return metric; }
  void refillItems() override {}
  void showSubBoxProperties(bool on) override { subBox = on; }
  std::vector<int> formatted;
  int updates = 0;
  bool dirty = false, metric = false, subBox = false;
};

class DesignerCanvasTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    a = NewField(u"A");
    b = NewField(u"B");
    c = NewField(u"C");
    d = NewField(u"D");
    ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500), nullptr, 0));
  }
  void TearDown() override {
    form.reset();
    host.DestroyWindow();
  }
  CLabel6Form& Show(vlxl6::ILSBoxLayout* layout) {
    form = std::make_unique<CLabel6Form>(layout, &manager, &page);
    EXPECT_TRUE(form->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 580, 480), &host, 1));
    form->OnInitialUpdate();
    return *form;
  }
  // The item's rectangle on the canvas and a point at the fractions of its width and height.
  CPoint At(vlxl6::ILSItem* item, double fx, double fy) {
    CRect rect;
    EXPECT_TRUE(form->ItemRect(item, rect));
    const CPoint origin = form->GetContentOrigin(true);
    rect.OffsetRect(origin.x, origin.y);
    return CPoint(rect.left + int(rect.Width() * fx), rect.top + int(rect.Height() * fy));
  }
  // The templates of the fields as the field list drags them.
  XPtr<vlx::XObj> FromList(vlxl6::ILSBoxLayout* layout, std::initializer_list<LONG> keys) {
    std::vector<XPtr<vlxl6::ILSItem>> items;
    for (LONG key : keys) items.push_back(Template(layout, key));
    return CDragManager::collection(items);
  }
  void Drop(vlx::XObj* dragged, vlxl6::ILSItem* target, double fx, double fy, bool fromCanvas) {
    form->DropAt(dragged, target, At(target, fx, fy), fromCanvas);
  }

  CWnd host;
  CDragManager manager;
  CPageStub page;
  std::unique_ptr<CLabel6Form> form;
  LONG a = -1, b = -1, c = -1, d = -1;
};

TEST_F(DesignerCanvasTest, DropZonesByFraction) {
  const CRect rect(0, 0, 100, 100);
  struct Case {
    int x, y;
    CLabel6Form::EDropZone zone;
  };
  for (const Case& k : {Case{10, 10, CLabel6Form::kAbove}, Case{50, 40, CLabel6Form::kAbove},
                        Case{50, 60, CLabel6Form::kBelow}, Case{10, 90, CLabel6Form::kBelow},
                        Case{10, 50, CLabel6Form::kLeft}, Case{90, 50, CLabel6Form::kRight}}) {
    XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
    vlxl6::ILSItem* item = Place(layout.get(), 0, 0, a);
    EXPECT_EQ(CLabel6Form::GetDropZone(item, rect, CPoint(k.x, k.y)), k.zone) << k.x << "," << k.y;
  }
  XPtr<vlxl6::ILSBoxLayout> empty = MakeLayout(1, 1);
  EXPECT_EQ(CLabel6Form::GetDropZone(ItemAt(empty.get(), 0, 0), rect, CPoint(50, 50)), CLabel6Form::kInto);
  EXPECT_EQ(CLabel6Form::GetDropZone(nullptr, rect, CPoint(50, 50)), CLabel6Form::kNone);
}

TEST_F(DesignerCanvasTest, DropsOpenAndCloseRows) {
  struct Case {
    const char* name;
    std::function<void(vlxl6::ILSBoxLayout*)> fill;  // a 2 x 1 layout
    std::function<void(vlxl6::ILSBoxLayout*)> drop;
    const char* after;
  };
  const Case cases[] = {
      {"alone above its own cell", [&](auto* l) { Place(l, 0, 0, a), Place(l, 1, 0, b); },
       [&](auto* l) { Drop(ItemAt(l, 0, 0), ItemAt(l, 0, 0), 0.5, 0.1, true); }, "A/B"},
      {"alone below its own cell", [&](auto* l) { Place(l, 0, 0, a), Place(l, 1, 0, b); },
       [&](auto* l) { Drop(ItemAt(l, 0, 0), ItemAt(l, 0, 0), 0.5, 0.9, true); }, "A/B"},
      {"above the next row", [&](auto* l) { Place(l, 0, 0, a), Place(l, 1, 0, b); },
       [&](auto* l) { Drop(ItemAt(l, 0, 0), ItemAt(l, 1, 0), 0.5, 0.1, true); }, "A/B"},
      {"three above", [&](auto* l) { Place(l, 0, 0, a); },
       [&](auto* l) { Drop(FromList(l, {b, c, d}).get(), ItemAt(l, 0, 0), 0.5, 0.1, false); }, "D/C/B/A"},
      {"three below", [&](auto* l) { Place(l, 1, 0, a); },
       [&](auto* l) { Drop(FromList(l, {b, c, d}).get(), ItemAt(l, 1, 0), 0.5, 0.9, false); }, "A/B/C/D"},
      {"two into an empty cell", [&](auto*) {},
       [&](auto* l) { Drop(FromList(l, {b, c}).get(), ItemAt(l, 0, 0), 0.5, 0.5, false); }, "B/C"},
      {"a row emptied by the drag goes", [&](auto* l) { Place(l, 0, 0, a), Place(l, 1, 0, b); },
       [&](auto* l) { Drop(ItemAt(l, 0, 0), ItemAt(l, 1, 0), 0.9, 0.5, true); }, "B A"},
  };
  for (const Case& k : cases) {
    XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 1);
    k.fill(layout.get());
    Show(layout.get());
    k.drop(layout.get());
    EXPECT_EQ(Cells(layout.get()), k.after) << k.name;
  }
}

TEST_F(DesignerCanvasTest, ItemsMovedBesideOthersInTheirRow) {
  // Alone in its cell but not in its row: above its own cell it gets a row of its own.
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 2);
  Place(layout.get(), 0, 0, a);
  Place(layout.get(), 0, 1, b);
  Show(layout.get());
  Drop(ItemAt(layout.get(), 0, 0), ItemAt(layout.get(), 0, 0), 0.5, 0.1, true);
  EXPECT_EQ(Cells(layout.get()), "A|/|B");
}

TEST_F(DesignerCanvasTest, ASubBoxStaysInTheMainGridAndBetweenRows) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  Place(layout.get(), 0, 0, a);
  ASSERT_TRUE(layout->InsertRow(0, -4));
  Place(layout.get(), 0, -4, b);
  Show(layout.get());
  XPtr<vlx::XObj> subBox = FromList(layout.get(), {-2});
  for (double fx : {0.1, 0.9}) {
    Drop(subBox.get(), ItemAt(layout.get(), 0, 0), fx, 0.5, false);
    EXPECT_EQ(Cells(layout.get()), "A") << fx;
  }
  Drop(subBox.get(), ItemAt(layout.get(), 0, -4), 0.5, 0.1, false);
  EXPECT_EQ(Cells(layout.get(), -4), "B|");
}

TEST_F(DesignerCanvasTest, MeasuresOfTextAndFixedColumns) {
  for (auto [text, size] : {std::pair{CSize(30, 12), CSize(50, 25)}, {CSize(40, 15), CSize(50, 25)},
                            {CSize(41, 16), CSize(51, 26)}})
    EXPECT_EQ(CLabel6Form::SizeForText(text), size) << text.cx << "x" << text.cy;
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  vlxl6::ILSItem* first = Place(layout.get(), 0, 0, a);
  vlxl6::ILSItem* second = Place(layout.get(), 0, 0, b);
  CL6BoxLayoutStyle fixed(CL6BoxLayoutStyle::M_COLUMNS);
  const double inch = 1.0;
  fixed.columnMode = 0;
  fixed.columnWidths.SetArray(1, &inch);
  ASSERT_TRUE(layout->SetStyle(&fixed));
  CLabel6Form& canvas = Show(layout.get());
  EXPECT_EQ(canvas.MeasureItem(first, 1000).cx, 48);
  EXPECT_EQ(canvas.MeasureItem(second, 1000).cx, 48);
}

TEST_F(DesignerCanvasTest, MarginsClampAndColumnsRefuseExtremes) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 2);
  Place(layout.get(), 0, 0, a);
  Place(layout.get(), 0, 1, b);
  CL6BoxLayoutStyle fixed(CL6BoxLayoutStyle::M_COLUMNS);
  const double widths[] = {1.0, 1.0};
  fixed.columnWidths.SetArray(2, widths);
  ASSERT_TRUE(layout->SetStyle(&fixed));
  CLabel6Form& canvas = Show(layout.get());
  CPoint origin = canvas.GetContentOrigin(true);
  // From an anchor at the column's right border: to 0.2 inch, to 50 inches, then a fair drag.
  const double anchor = 96.0;
  for (int x : {origin.x + int(anchor) - 77, origin.x + int(anchor) + 49 * 96}) {
    canvas.DragColumnWidth(0, anchor, CPoint(x, 100));
    EXPECT_DOUBLE_EQ(canvas.Style().columnWidths.GetArray()[0], 1.0) << x;
  }
  canvas.DragColumnWidth(0, anchor, CPoint(origin.x + int(anchor) + 48, 100));
  EXPECT_DOUBLE_EQ(canvas.Style().columnWidths.GetArray()[0], 1.5);
  EXPECT_TRUE(canvas.Style().members & CL6BoxLayoutStyle::M_COLUMNS);
  // The box is centred again after each change: the drags start from where it is now.
  origin = canvas.GetContentOrigin(true);
  canvas.DragMargin(CLabel6Form::kLeftMargin, CPoint(origin.x - 40, 100));
  EXPECT_DOUBLE_EQ(canvas.GetMargin(CSLayoutManager::kLeft), 0.0);
  origin = canvas.GetContentOrigin(true);
  canvas.DragMargin(CLabel6Form::kLeftMargin, CPoint(origin.x + 96 * 4, 100));
  EXPECT_DOUBLE_EQ(canvas.GetMargin(CSLayoutManager::kLeft), 3.0);
  EXPECT_TRUE(canvas.Style().members & CL6BoxLayoutStyle::M_LEFT_MARGIN);
}

TEST_F(DesignerCanvasTest, TheMarginTipUsesTheUsersDecimalSeparator) {
  CTempRegistry registry;
  SetRegionalMeasure(u"1");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Control Panel\\International", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, u"sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(u","), 4);
  RegCloseKey(key);
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  Place(layout.get(), 0, 0, a);
  CLabel6Form& canvas = Show(layout.get());
  canvas.SetShowMargins(true);
  canvas.SetMargin(CSLayoutManager::kLeft, 0.25);
  const CRect frame = canvas.BoxFrame();
  EXPECT_EQ(ToUtf8(canvas.TipText(CPoint(frame.left + 24, frame.CenterPoint().y)).str()), "Left Margin: 0,25[in inches]");
}

// Clear in an item's context menu takes it out of the layout, as a drag onto the list does, and
// the row it leaves empty goes.
TEST_F(DesignerCanvasTest, ClearTakesTheItemOutOfTheLayout) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 1);
  vlxl6::ILSItem* first = Place(layout.get(), 0, 0, a);
  Place(layout.get(), 1, 0, b);
  CLabel6Form& canvas = Show(layout.get());
  QTimer::singleShot(0, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
  canvas.OnRButtonDown(0, At(first, 0.5, 0.5));
  canvas.SendMessage(WM_COMMAND, CLabel6Form::ID_CLEAR, 0);
  EXPECT_EQ(Cells(layout.get()), "B");
}

// An item too narrow for its text tells it as its tip; one that fits tells nothing.
TEST_F(DesignerCanvasTest, ATextThatDoesNotFitItsItemIsItsTip) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 2);
  vlxl6::ILSItem* narrow = Place(layout.get(), 0, 0, NewField(u"A rather long field name"));
  vlxl6::ILSItem* wide = Place(layout.get(), 0, 1, a);
  CL6BoxLayoutStyle fixed(CL6BoxLayoutStyle::M_COLUMNS);
  const double widths[] = {0.3, 2.0};
  fixed.columnWidths.SetArray(2, widths);
  ASSERT_TRUE(layout->SetStyle(&fixed));
  CLabel6Form& canvas = Show(layout.get());
  TOOLINFO tip;
  EXPECT_NE(canvas.OnToolHitTest(At(narrow, 0.5, 0.5), &tip), -1);
  EXPECT_EQ(ToUtf8(tip.lpszText.str()), "A rather long field name");
  EXPECT_EQ(canvas.OnToolHitTest(At(wide, 0.5, 0.5), nullptr), -1);
}

TEST_F(DesignerCanvasTest, InPlaceEditsLeaveNoUndoStep) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  vlxl6::ILSItem* text = Place(layout.get(), 0, 0, -1);
  CLabel6Form& canvas = Show(layout.get());
  const auto undoSteps = [&] {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  };
  const LONG before = undoSteps();
  const CString start = CaptionOf(text);
  canvas.StartEdit(text, CPoint());
  canvas.EndEdit(true);  // unchanged
  EXPECT_EQ(CaptionOf(text), start);
  canvas.StartEdit(text, CPoint());
  qobject_cast<QLineEdit*>(canvas.Editor()->GetSafeHwnd())->setText(QStringLiteral("Hello"));
  canvas.EndEdit(false);  // Escape
  EXPECT_EQ(CaptionOf(text), start);
  canvas.StartEdit(text, CPoint());
  qobject_cast<QLineEdit*>(canvas.Editor()->GetSafeHwnd())->setText(QStringLiteral("Hello"));
  canvas.EndEdit(true);
  EXPECT_EQ(ToUtf8(CaptionOf(ItemAt(layout.get(), 0, 0)).str()), "Hello");
  EXPECT_EQ(undoSteps(), before);
}

// The cursor tells what the mouse would do: where a dragged field lands, whether a line tool adds
// or removes a separator, and which way a margin can be dragged.
TEST_F(DesignerCanvasTest, TheCursorShowsWhatTheMouseWouldDo) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 2);
  vlxl6::ILSItem* first = Place(layout.get(), 0, 0, a);
  Place(layout.get(), 0, 1, b);
  Place(layout.get(), 1, 0, c);
  CLabel6Form& canvas = Show(layout.get());
  const auto move = [&](const CPoint& point) {
    canvas.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
    canvas.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  };
  XPtr<vlx::XObj> field = FromList(layout.get(), {d});
  vlxl6::ILSItem* empty = ItemAt(layout.get(), 1, 1);
  ASSERT_NE(empty, nullptr);
  struct Drag {
    vlxl6::ILSItem* target;
    double fx, fy;
    ECursor cursor;
  } const drags[] = {{first, 0.5, 0.1, kDropAboveCursor}, {first, 0.5, 0.9, kDropBelowCursor},
                     {first, 0.1, 0.5, kDropLeftCursor},  {first, 0.9, 0.5, kDropRightCursor},
                     {empty, 0.5, 0.5, kDropIntoCursor}};
  for (const Drag& drag : drags) {
    const CPoint at = At(drag.target, drag.fx, drag.fy);
    canvas.onDragOver(at.x, at.y, field.get(), false);
    EXPECT_EQ(GetCursor(), Cursor(drag.cursor)) << drag.fx << "," << drag.fy;
    EXPECT_NE(GetCursor(), nullptr);
  }
  canvas.onDragOver(1, 1, field.get(), false);
  EXPECT_EQ(GetCursor(), Cursor(kNoDropCursor));
  // The line tool: a separator goes in at a border and, once there, would come out again.
  canvas.SetToolMode(CLabel6Form::kFullLineTool);
  const auto shifted = [](CPoint point, int dx, int dy) { return point.Offset(dx, dy), point; };
  const CPoint column = shifted(At(first, 1.0, 0.5), -1, 0);
  move(column);
  EXPECT_EQ(GetCursor(), Cursor(kColumnLineCursor));
  canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(column.x), WORD(column.y)));
  canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(column.x), WORD(column.y)));
  move(column);
  EXPECT_EQ(GetCursor(), Cursor(kRemoveColumnLineCursor));
  move(shifted(At(first, 0.5, 1.0), 0, -1));
  EXPECT_EQ(GetCursor(), Cursor(kRowLineCursor));
  move(At(first, 0.5, 0.5));
  EXPECT_EQ(GetCursor(), Cursor(kNoDropCursor));
  // Margins with the select tool.
  canvas.SetToolMode(CLabel6Form::kSelectTool);
  canvas.SetShowMargins(true);
  const CPoint middle = At(first, 0.5, 0.5);
  struct Margin {
    int hit;
    ECursor cursor;
  } const margins[] = {{CLabel6Form::kLeftMargin, kResizeAcrossCursor}, {CLabel6Form::kTopMargin, kResizeUpDownCursor}};
  for (const Margin& margin : margins) {
    CPoint found(-1, -1);
    for (int t = 0; t < 480 && found.x < 0; ++t) {
      const CPoint probe = margin.hit == CLabel6Form::kLeftMargin ? CPoint(t, middle.y) : CPoint(middle.x, t);
      if (canvas.HitTestMargin(probe) == margin.hit) found = probe;
    }
    ASSERT_GE(found.x, 0) << margin.hit;
    move(found);
    EXPECT_EQ(GetCursor(), Cursor(margin.cursor)) << margin.hit;
  }
}

}  // namespace
}  // namespace designer
