// The select tool's cursor over the chart: a selected object's handles show their resize
// cursors, its inside and unselected objects the move cursor; the status bar shows the field of
// the box under the cursor; Ctrl over a free object's link shows the link hand.
#include "MouseGestures.h"
#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "document/ModelProperties.h"

namespace chartwin {
namespace {

constexpr UINT kSelectCommand = 251, kTextTool = 195, kLinkCursor = 276;

class SelectCursorsTest : public ToolTest {
protected:
  // A text box drawn with the text tool at an empty place, selected; null when there is no room.
  CZTFreeObj* SelectedText() {
    const std::optional<QPoint> at = EmptyPlace(120);
    if (!at) return nullptr;
    Choose(kTextTool);
    PressAndDrag(Window(), *at, {*at + QPoint(50, 20), *at + QPoint(100, 60)});
    Choose(kSelectCommand);
    CZTFreeObj* text = LastMade();
    if (text) view->SetActiveElement(text, true, true, true);
    Pump();
    return text;
  }
  // The cursor with the mouse at the point and the modifiers held.
  HCURSOR CursorHolding(QPoint at, Qt::KeyboardModifiers modifiers) {
    MoveWith(Window(), at, Qt::NoButton, modifiers);
    Pump();
    view->SendMessage(WM_SETCURSOR, WPARAM(view->GetSafeHwnd()), MAKELPARAM(1, WM_MOUSEMOVE));
    return ::GetCursor();
  }
  CRect Device(CZTElement* element) const {
    CDRect rect = element->GetDrawRect();
    view->ABStoDP(rect);
    return CRect(int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
  }
};

TEST_F(SelectCursorsTest, ASelectedObjectsHandlesShowTheirResizeCursors) {
  CZTFreeObj* text = SelectedText();
  ASSERT_TRUE(text);
  const CRect rect = Device(text);
  struct Case {
    const char* where;
    QPoint at;
    LPCWSTR cursor;
  } cases[] = {
      {"bottom right", QPoint(rect.right, rect.bottom), IDC_SIZENWSE},
      {"top left", QPoint(rect.left, rect.top), IDC_SIZENWSE},
      {"top right", QPoint(rect.right, rect.top), IDC_SIZENESW},
      {"right side", QPoint(rect.right, rect.CenterPoint().y), IDC_SIZEWE},
      {"bottom side", QPoint(rect.CenterPoint().x, rect.bottom), IDC_SIZENS},
  };
  for (const Case& test : cases) EXPECT_EQ(CursorAt(test.at), LoadCursor(nullptr, test.cursor)) << test.where;
  // Unselected, the same corner moves the object.
  view->ClearSelection(true, true);
  Pump();
  EXPECT_EQ(CursorAt(QPoint(rect.right - 1, rect.bottom - 1)), LoadCursor(nullptr, IDC_SIZEALL));
}

// The hot spots whose cursors the program draws itself: a text's frame, a table's row and column,
// a box's collapse mark, sub-chart arrows, dotted-line reports and comment link.
TEST_F(SelectCursorsTest, TheProgramsOwnHotSpotCursorsLoad) {
  struct Case {
    int part;
    UINT cursor;
  } cases[] = {{10, 1003}, {17, 277}, {18, 278}, {19, 1036}, {20, 1058}, {22, 3305}, {23, 276}, {25, 784}, {26, 783}};
  for (const Case& test : cases) {
    const HCURSOR own = CZTController::GetToolCursor(test.cursor);
    ASSERT_TRUE(own) << test.cursor;
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(Tool()->SetCursorForHitPart(test.part)) << test.part;
    EXPECT_EQ(::GetCursor(), own) << test.part;
  }
}

TEST_F(SelectCursorsTest, TheStatusBarShowsTheFieldUnderTheCursorAndClearsOffTheBoxes) {
  CZTBox* box = Boxes(view).front();
  view->ScrollToBox(box, true, false);
  Pump();
  // A point on the box's first field.
  CZTField* field = nullptr;
  QPoint on;
  const CRect rect = Device(box);
  for (int y = rect.top + 2; y < rect.bottom && !field; y += 2)
    for (int x = rect.left + 2; x < rect.right && !field; x += 2)
      if ((field = Tool()->GetFieldAt(CPoint(x, y)))) on = QPoint(x, y);
  ASSERT_TRUE(field);
  const std::string shown = ToUtf8(field->GetStatusBarString().str());
  ASSERT_FALSE(shown.empty());
  CursorAt(on);
  EXPECT_EQ(frame.panes[IStatusPanes::kMessagePane], shown);
  const std::optional<QPoint> empty = EmptyPlace();
  ASSERT_TRUE(empty);
  CursorAt(*empty);
  EXPECT_EQ(frame.panes[IStatusPanes::kMessagePane], "");
  CursorAt(on);
  EXPECT_EQ(frame.panes[IStatusPanes::kMessagePane], shown);
}

TEST_F(SelectCursorsTest, CtrlOverAFreeObjectsLinkShowsTheLinkHand) {
  const HCURSOR hand = CZTController::GetToolCursor(kLinkCursor);
  ASSERT_TRUE(hand);
  struct Case {
    const char16_t* link;
    Qt::KeyboardModifiers held;
    bool shown;
  } const cases[] = {
      {u"https://example.com/plans", Qt::ControlModifier, true},
      {u"https://example.com/plans", Qt::NoModifier, false},
      {u"", Qt::ControlModifier, false},
  };
  CZTFreeObj* made = SelectedText();
  ASSERT_TRUE(made);
  vlx::XObj* drawing = made->GetXObj();
  for (const Case& test : cases) {
    CDrawingStyle linked(CDrawingStyle::M_LINK_ADDRESS);
    linked.linkAddress.SetString(test.link);
    ASSERT_TRUE(document->GetModel().ChangeObjectProperties(drawing, MakeProperty(XP_DRAWING, linked).get(), 6, 0));
    Pump();
    auto* text = dynamic_cast<CZTFreeObj*>(view->GetZTChart()->Find(drawing, true));
    ASSERT_TRUE(text);
    const QPoint inside = QPoint(Device(text).CenterPoint().x, Device(text).CenterPoint().y);
    EXPECT_EQ(CursorHolding(inside, test.held) == hand, test.shown) << test.held.toInt() << " " << ToUtf8(test.link);
    // Nothing held for the next case.
    CursorHolding(inside, Qt::NoModifier);
  }
}

}  // namespace
}  // namespace chartwin
