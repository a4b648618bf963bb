// The select tool's Select/Replace Picture on a free picture of a real chart window: the menu
// text follows whether the picture names a source, and a chosen file replaces it in one step; a
// picture's corner dragged keeps its proportions.
#include <cmath>
#include <string>

#include "MouseGestures.h"
#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "document/ModelProperties.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"

namespace chartwin {
namespace {

constexpr UINT kPictureTool = 199, kPictureCommand = 462;

// The file the picture dialog hands back; empty: the user cancels.
std::u16string g_chosenPicture;
BOOL ChooseFile(tagXOFN* request) {
  if (g_chosenPicture.empty()) return FALSE;
  g_chosenPicture.copy(request->lpstrFile, request->nMaxFile - 1);
  request->lpstrFile[g_chosenPicture.size()] = 0;
  return TRUE;
}

class SelectPicturesTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    CZTModel::SetPictureDialog(&ChooseFile);
  }
  void TearDown() override {
    CZTModel::SetPictureDialog(nullptr);
    ToolTest::TearDown();
  }
  // A new free picture of the file, the active element.
  XChDrawing* InsertedPicture(const char16_t* file) {
    g_chosenPicture = file;
    Choose(kPictureTool);
    CZTFreeObj* made = LastMade();
    if (!made) return nullptr;
    view->SetActiveElement(made, true, true, true);
    Pump();
    return made->GetXDrawing();
  }
  static LONG PictureId(XChDrawing* drawing) {
    XPtr<vlxpu::IPUPicture> picture;
    return drawing->GetPicture(&picture) && picture ? picture->GetId() : -1;
  }
  std::string MenuText() { return ToUtf8(StateIn(view, kPictureCommand).text.str()); }
  static CDRect StoredPlace(vlx::XObj* drawing) {
    const XPtr<XProperty> style = ReadProperty(drawing, XP_DRAWING);
    if (!style) return CDRect();
    const CDoubleRect& rect = dynamic_cast<CDrawingStyle&>(*style).rect;
    return CDRect(rect.left, rect.top, rect.right, rect.bottom);
  }
  QPoint BottomRightOnScreen(CZTElement* element) const {
    CSelectionInfo info;
    if (!element || !element->GetSelInfo(info)) return {};
    CDPoint at(info.GetRect().right, info.GetRect().bottom);
    view->ABStoDP(at);
    return QPoint(int(std::lround(at.x)), int(std::lround(at.y)));
  }
};

TEST_F(SelectPicturesTest, AFreePicturesFileIsReplacedInOneStepAndACancelLeavesIt) {
  XChDrawing* drawing = InsertedPicture(u"" ZT_TESTDATA "/imgkit/src24.png");
  ASSERT_TRUE(drawing);
  ASSERT_TRUE(StateIn(view, kPictureCommand).enabled);
  EXPECT_EQ(MenuText(), "Replace P&icture...");
  const LONG first = PictureId(drawing);
  ASSERT_GT(first, 0);
  int steps = Steps();
  g_chosenPicture.clear();
  Run(view, kPictureCommand);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(PictureId(drawing), first);

  g_chosenPicture = u"" ZT_TESTDATA "/imgkit/src8.png";
  Run(view, kPictureCommand);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change picture properties"));
  EXPECT_NE(PictureId(drawing), first);
}

// Dragged far more across than down, the corner still takes the picture's proportions along.
TEST_F(SelectPicturesTest, APicturesCornerDraggedKeepsItsProportions) {
  XChDrawing* drawing = InsertedPicture(u"" ZT_TESTDATA "/imgkit/src24.png");
  ASSERT_TRUE(drawing);
  const CDRect before = StoredPlace(drawing);
  ASSERT_GT(before.Height(), 0);
  const QPoint corner = BottomRightOnScreen(view->GetZTChart()->Find(drawing, true));
  const int steps = Steps();
  PressAndDrag(Window(), corner, {corner + QPoint(5, 2), corner + QPoint(60, 6)});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Resize object"));
  const CDRect after = StoredPlace(drawing);
  EXPECT_GT(after.Width(), before.Width() + view->DPtoABS(30, 0).cx);
  EXPECT_NEAR(after.Width() / after.Height(), before.Width() / before.Height(), 0.01 * before.Width() / before.Height());
  EXPECT_NEAR(after.left, before.left, 1e-6);
  EXPECT_NEAR(after.top, before.top, 1e-6);
}

// The project's empty picture names no source: the command offers to select one.
TEST_F(SelectPicturesTest, AFreePictureWithoutASourceOffersSelectPicture) {
  XChDrawing* drawing = InsertedPicture(u"" ZT_TESTDATA "/imgkit/src24.png");
  ASSERT_TRUE(drawing);
  XPtr<vlxpu::IPUPicture> store, empty;
  ASSERT_TRUE(document->GetXProject()->GetPictureStore(&store) && store->GetDefault(&empty));
  XVariant value;
  value.SetObject(static_cast<vlx::XObj*>(empty.get()));
  ASSERT_TRUE(document->GetModel().ChangeContents(value, drawing, 6, 0));
  Pump();
  CZTElement* shown = view->GetZTChart()->Find(drawing, true);
  ASSERT_TRUE(shown);
  view->SetActiveElement(shown, true, true, true);
  EXPECT_TRUE(StateIn(view, kPictureCommand).enabled);
  EXPECT_EQ(MenuText(), "Select P&icture...");
}

}  // namespace
}  // namespace chartwin
