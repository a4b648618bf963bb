// The select tool's cursor over the chart: a selected object's handles show their resize
// cursors, its inside and unselected objects the move cursor; the status bar shows the field of
// the box under the cursor.
#include "ToolFixture.h"
#include "ZTChart/elements/content/CZTBoxElement.h"

namespace chartwin {
namespace {

constexpr UINT kSelectCommand = 251, kTextTool = 195;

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

// The hot spots whose cursors the program draws itself: a text's frame, a table's row and column.
TEST_F(SelectCursorsTest, TheProgramsOwnHotSpotCursorsLoad) {
  struct Case {
    int part;
    UINT cursor;
  } cases[] = {{10, 1003}, {25, 784}, {26, 783}};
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

}  // namespace
}  // namespace chartwin
