// The drawing tools on a real chart window: the tools and their cursors, shapes by click and by
// drag, lines and their directions, the property list a tool keeps, text boxes that open their
// editor, and pictures from the picture dialog.
#include <QKeyEvent>
#include <QTextEdit>
#include <cmath>

#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "ZTChart/editors/XRichEdit.h"
#include "controllers/NewController.h"
#include "controllers/TextEditController.h"
#include "document/ZTModel.h"
#include "vlx/XChDrawing.h"

namespace chartwin {
namespace {

constexpr UINT kSelectCommand = 251, kTextTool = 195, kRectangleTool = 252, kPictureTool = 199,
               kDiagonalLineTool = 249, kHorVertLineTool = 248;

// The drawing style the engine holds for the free object.
CDrawingStyle StoredStyle(CZTFreeObj* object) {
  CDrawingStyle style;
  XPtr<XProperty> property;
  if (object && XCreateProp(&property, XP_DRAWING) && GetObjectProp(object->GetXObj(), property.get()))
    style = dynamic_cast<CDrawingStyle&>(*property);
  return style;
}

TEST_F(ToolTest, EachToolCommandGivesItsKindAndCursorOverTheChartAndEscapeReturnsToSelect) {
  struct Case {
    UINT command;
    int kind;
    LPCWSTR cursor;
  };
  const Case cases[] = {
      {kTextTool, 18, IDC_IBEAM},     {254, 19, IDC_CROSS},      {kRectangleTool, 20, IDC_CROSS},
      {253, 21, IDC_CROSS},           {kDiagonalLineTool, 24, IDC_CROSS}, {kHorVertLineTool, 25, IDC_CROSS},
  };
  const std::optional<QPoint> empty = EmptyPlace();
  ASSERT_TRUE(empty);
  for (const Case& test : cases) {
    Choose(test.command);
    EXPECT_EQ(Kind(), test.kind) << test.command;
    EXPECT_EQ(StateIn(view, test.command).checked, 1) << test.command;
    EXPECT_EQ(CursorAt(*empty), LoadCursor(nullptr, test.cursor)) << test.command;
    EXPECT_TRUE(StateIn(view, kSelectCommand).enabled) << test.command;
    QTest::keyClick(Window(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Kind(), 0) << test.command;
  }
}

// A tool picked on its button while the keys go to another window takes them, so that Escape
// reaches it.
TEST_F(ToolTest, AToolPickedWhileTheKeysGoElsewhereLeavesWithEscape) {
  constexpr UINT kSubordinateTool = 186;
  QApplication::setActiveWindow(Window()->window());
  for (const UINT tool : {kDiagonalLineTool, kSubordinateTool}) {
    frame.GetSafeHwnd()->setFocus();
    Pump();
    ASSERT_NE(QApplication::focusWidget(), Window());
    Choose(tool);
    ASSERT_NE(Kind(), 0) << tool;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.GetSafeHwnd(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Kind(), 0) << tool;
  }
}

TEST_F(ToolTest, AKindWithoutAToolGivesSelect) {
  constexpr int kNoTool = 40;
  view->SendMessage(UM_SETTOOL, WPARAM(kNoTool), 0);
  EXPECT_EQ(Kind(), 0);
  EXPECT_TRUE(Tool());
  EXPECT_TRUE(StateIn(view, kSelectCommand).enabled);
  EXPECT_TRUE(StateIn(view, kRectangleTool).enabled);
}

TEST_F(ToolTest, AClickWithTheRectangleToolMakesTheDefaultSizeAtTheClickAndReturnsToSelect) {
  const CDSize size = Pixels(0.75, 0.75);
  const std::optional<QPoint> empty = EmptyPlace(int(size.cx));
  ASSERT_TRUE(empty);
  Choose(kRectangleTool);
  const int before = FreeObjects(), steps = Steps();
  PressAndDrag(Window(), *empty, {});
  ASSERT_EQ(FreeObjects(), before + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert rectangle"));
  CZTFreeObj* made = LastMade();
  ASSERT_TRUE(made);
  CDRect shown = made->GetDrawRect();
  view->ABStoDP(shown);
  EXPECT_NEAR(shown.left, empty->x(), 2);
  EXPECT_NEAR(shown.top, empty->y(), 2);
  EXPECT_NEAR(shown.Width(), size.cx, 3);
  EXPECT_NEAR(shown.Height(), size.cy, 3);
  EXPECT_TRUE(view->GetSelection()->IsActiveElement(made));
  EXPECT_EQ(Kind(), 0);
}

TEST_F(ToolTest, AClickNearTheChartsRightEdgeKeepsTheDefaultRectangleInside) {
  view->SetZoomLevel(0.3);
  Pump();
  const CRect area = ChartArea();
  const QPoint at(area.right - 5, area.top + 5);
  ASSERT_TRUE(view->GetClientRect().PtInRect(CPoint(at.x(), at.y())));
  Choose(kRectangleTool);
  const int before = FreeObjects();
  PressAndDrag(Window(), at, {});
  ASSERT_EQ(FreeObjects(), before + 1);
  CDRect shown = LastMade()->GetDrawRect();
  view->ABStoDP(shown);
  EXPECT_LE(shown.right, area.right + 1);
  EXPECT_LT(shown.left, at.x() - 5);
}

TEST_F(ToolTest, ADragOfSevenPixelsMakesNoShapeAndOneOfEightDoes) {
  const std::optional<QPoint> empty = EmptyPlace(20);
  ASSERT_TRUE(empty);
  struct Case {
    int side;
    int made;
  };
  for (const Case& test : {Case{7, 0}, Case{8, 1}}) {
    Choose(kRectangleTool);
    const int before = FreeObjects(), steps = Steps();
    PressAndDrag(Window(), *empty, {*empty + QPoint(test.side / 2, test.side / 2), *empty + QPoint(test.side, test.side)});
    EXPECT_EQ(FreeObjects(), before + test.made) << test.side;
    EXPECT_EQ(Steps(), steps + test.made) << test.side;
  }
}

TEST_F(ToolTest, LinesGetTheirDirectionAndStepNameAndTheLineToolsStayCurrent) {
  const std::optional<QPoint> empty = EmptyPlace(40);
  ASSERT_TRUE(empty);
  const QPoint left = *empty, right = *empty + QPoint(40, 0), below = *empty + QPoint(0, 40);
  struct Case {
    UINT tool;
    QPoint from, to;
    int direction;
    const char* step;
    int made;
  };
  const Case cases[] = {
      {kHorVertLineTool, right, left, 4, "Insert line", 1},
      {kHorVertLineTool, left, right + QPoint(0, 5), 3, "Insert horizontal line", 1},
      {kHorVertLineTool, left, below, 5, "Insert vertical line", 1},
      {kDiagonalLineTool, below, right, 2, "Insert line", 1},
      {kDiagonalLineTool, left, left + QPoint(7, 7), 0, nullptr, 0},
  };
  for (const Case& test : cases) {
    Choose(test.tool);
    const int before = FreeObjects();
    PressAndDrag(Window(), test.from, {(test.from + test.to) / 2, test.to});
    ASSERT_EQ(FreeObjects(), before + test.made) << test.direction;
    EXPECT_EQ(Kind(), test.tool == kHorVertLineTool ? 25 : 24);
    if (!test.made) continue;
    EXPECT_EQ(UndoText(), UndoOf(test.step)) << test.direction;
    XPtr<XProperty> line;
    ASSERT_TRUE(XCreateProp(&line, XP_LINE));
    ASSERT_TRUE(GetObjectProp(LastMade()->GetXObj(), line.get()));
    EXPECT_EQ(dynamic_cast<CLineStyle&>(*line).direction, test.direction);
  }
}

TEST_F(ToolTest, ADrawingStyleSetInTheToolsListAppliesToEveryLineUntilTheToolChanges) {
  const std::optional<QPoint> empty = EmptyPlace(60);
  ASSERT_TRUE(empty);
  Choose(kDiagonalLineTool);
  auto* tool = dynamic_cast<CNewController*>(Tool());
  ASSERT_TRUE(tool);
  ASSERT_TRUE(tool->Find(XP_DRAWING));
  CDrawingStyle hidden(CDrawingStyle::M_HIDDEN);
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_DRAWING));
  dynamic_cast<CDrawingStyle&>(*property).hidden = 1;
  property->SetMembers(CDrawingStyle::M_HIDDEN);
  EXPECT_TRUE(tool->setXProp(property.get(), CDrawingStyle::M_HIDDEN));
  for (int i = 0; i < 2; ++i) {
    const QPoint from = *empty + QPoint(0, 20 * i);
    PressAndDrag(Window(), from, {from + QPoint(20, 10), from + QPoint(40, 15)});
    EXPECT_EQ(StoredStyle(LastMade()).hidden, 1) << i;
  }
  Choose(kRectangleTool);
  Choose(kDiagonalLineTool);
  const QPoint from = *empty + QPoint(0, 50);
  PressAndDrag(Window(), from, {from + QPoint(40, 5)});
  EXPECT_EQ(StoredStyle(LastMade()).hidden, 0);
}

// With the chart's grid shown, what the drawing tools make and what the select tool moves lands
// on the grid; with the grid hidden it stays where the mouse put it.
TEST_F(ToolTest, WithTheGridShownTheToolsSnapToIt) {
  constexpr UINT kShowGrid = 33237;
  const std::optional<QPoint> empty = EmptyPlace(60);
  ASSERT_TRUE(empty);
  const double step = view->GetGridNode();
  const CDPoint origin = view->GetZTChart()->GetBackgroundOrigin();
  const auto onGrid = [&](double value, double from) {
    const double steps = (value - from) / step;
    return std::abs(steps - std::round(steps)) < 1e-3;
  };
  // A pixel whose place in inches lies off the grid, for a start that could only snap by the tool.
  QPoint from = *empty;
  for (int dx = 0; dx < 4; ++dx) {
    CDPoint at(empty->x() + dx, empty->y() + dx);
    view->DPtoABS(at);
    if (!onGrid(at.x, origin.x) && !onGrid(at.y, origin.y)) from = *empty + QPoint(dx, dx);
  }
  const auto corner = [&](CZTFreeObj* made) {
    auto* line = dynamic_cast<CZTFreeObjLine*>(made);
    return line ? line->GetStartPoint() : CDPoint(-1, -1);
  };
  for (const bool grid : {false, true}) {
    if (grid) Run(view, kShowGrid);
    ASSERT_EQ(StateIn(view, kShowGrid).checked, grid ? 1 : 0);
    Choose(kDiagonalLineTool);
    PressAndDrag(Window(), from, {from + QPoint(20, 10), from + QPoint(41, 31)});
    CZTFreeObj* line = LastMade();
    ASSERT_TRUE(line) << grid;
    EXPECT_EQ(onGrid(corner(line).x, origin.x) && onGrid(corner(line).y, origin.y), grid) << "line " << grid;
    // The select tool moves the selected line by whole grid steps, which keep it off the grid
    // unless the move snaps.
    Choose(kSelectCommand);
    view->SetActiveElement(line, true, false, true);
    ASSERT_TRUE(Tool()->MoveFreeObjectsBy(view->GetSelection(), CDPoint(2 * step, 3 * step), true));
    line = LastMade() ? LastMade() : line;
    EXPECT_EQ(onGrid(corner(line).x, origin.x) && onGrid(corner(line).y, origin.y), grid) << "moved " << grid;
  }
}

TEST_F(ToolTest, TheTextToolsClickOpensTheEditorAndTheTypingIsOneChangeTextStep) {
  const std::optional<QPoint> empty = EmptyPlace(20);
  ASSERT_TRUE(empty);
  Choose(kTextTool);
  const int objects = FreeObjects(), steps = Steps();
  PressAndDrag(Window(), *empty, {});
  EXPECT_EQ(FreeObjects(), objects + 1);
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_EQ(Kind(), 10);
  auto* editor = dynamic_cast<CTextEditController*>(Tool());
  ASSERT_TRUE(editor && editor->GetEditor() && editor->GetEditor()->GetControl());
  QWidget* typed = editor->GetEditor()->GetControl()->Widget();
  typed->setFocus();
  QApplication::setActiveWindow(typed->window());
  const auto key = [&](int code, const QString& text) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : typed;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text), release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    Pump();
  };
  for (const QChar ch : QString("Hello")) key(ch.toUpper().unicode(), QString(ch));
  // A text box takes Return as a new line; choosing another tool ends the editing.
  Choose(kSelectCommand);
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(UndoText(), UndoOf("Change text"));
  Run(view, 33092);
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Insert text object"));
}

// The picture dialog's answer: a picture file of the test data, or a cancel.
std::u16string g_pictureFile;
BOOL ChoosePicture(tagXOFN* request) {
  if (g_pictureFile.empty()) return FALSE;
  g_pictureFile.copy(request->lpstrFile, request->nMaxFile - 1);
  request->lpstrFile[g_pictureFile.size()] = 0;
  return TRUE;
}

TEST_F(ToolTest, ThePictureToolInsertsThePictureCentredAtItsSizeAndACancelLeavesNothing) {
  CZTModel::SetPictureDialog(&ChoosePicture);
  g_pictureFile.clear();
  const int before = FreeObjects(), steps = Steps();
  Choose(kPictureTool);
  EXPECT_EQ(FreeObjects(), before);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Kind(), 0);
  g_pictureFile = u"" ZT_TESTDATA "/imgkit/src24.png";
  Choose(kPictureTool);
  CZTModel::SetPictureDialog(nullptr);
  ASSERT_EQ(FreeObjects(), before + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert picture"));
  EXPECT_EQ(Kind(), 0);
  CDRect shown = LastMade()->GetDrawRect();
  view->ABStoDP(shown);
  const CPoint centre = view->GetClientRect().CenterPoint();
  EXPECT_NEAR((shown.left + shown.right) / 2, centre.x, 3);
  EXPECT_NEAR((shown.top + shown.bottom) / 2, centre.y, 3);
}

}  // namespace
}  // namespace chartwin
