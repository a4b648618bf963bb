// Switching the chart window's tool: queued requests coalesce, the kept tool comes back, a chart
// that may not be edited allows only selecting and zooming, mouse messages reach the tool only
// inside the viewport, and typing or a double click on a box asks for the text editor.
#include "ChartWindowFixture.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "controllers/SelectController.h"
#include "vlx/XChFieldDef.h"

namespace chartwin {
namespace {

// A tool of any kind on a chart that may not be edited; it notes the messages it gets.
class CLockedController : public CZTController {
public:
  CLockedController(int kind, std::vector<UINT>& heard) : m_kind(kind), m_heard(heard) {}
  int GetControllerKind() const override { return m_kind; }
  bool IsChartLocked() const override { return true; }
  BOOL OnWndMsg(UINT message, WPARAM, LPARAM, LRESULT*) override {
    m_heard.push_back(message);
    return TRUE;
  }

private:
  int m_kind;
  std::vector<UINT>& m_heard;
};

class CLockedViewport : public CZTViewport {
public:
  CZTController* CreateControllerOfKind(int kind) override {
    auto* made = new CLockedController(kind, heard);
    made->AddRef();
    made->SetViewport(this);
    return made;
  }
  std::vector<UINT> heard;
};

// The tool requests waiting in the view's queue, taken out.
std::vector<MSG> TakeQueuedToolRequests(CZentaraView* view) {
  std::vector<MSG> queued;
  for (MSG message; ::PeekMessage(&message, view->GetSafeHwnd(), UM_SETTOOL, UM_SETTOOL, PM_REMOVE);)
    queued.push_back(message);
  return queued;
}

TEST_F(ChartWindowTest, FiftyQueuedToolRequestsLeaveOneSwitch) {
  CZentaraView* view = Open();
  for (int i = 0; i < 50; ++i) view->PostSetTool(i % 2 ? CZentaraView::ektPan : CZentaraView::ektZoomRect, false);
  const std::vector<MSG> queued = TakeQueuedToolRequests(view);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued.front().wParam, WPARAM(CZentaraView::ektPan));
  view->PostSetTool(CZentaraView::ektPan, false);
  Pump();
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektPan);
}

TEST_F(ChartWindowTest, ChoosingTheCurrentToolPostsNothing) {
  CZentaraView* view = Open();
  view->SetTool(CZentaraView::ektSelect);
  EXPECT_TRUE(TakeQueuedToolRequests(view).empty());
  view->SetTool(CZentaraView::ektZoomRect);
  EXPECT_EQ(TakeQueuedToolRequests(view).size(), 1u);
}

TEST_F(ChartWindowTest, TheKeptToolIsTheOneCurrentAtTheFirstRequest) {
  CZentaraView* view = Open();
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  // Before anything was remembered: the tool of this first message.
  EXPECT_EQ(view->SendMessage(UM_KEEPTOOL, 0), 1);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektPan);
  view->SendMessage(UM_SETTOOL, CZentaraView::ektSelect, 1);
  view->SendMessage(UM_KEEPTOOL, 0);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektPan);
  view->SendMessage(UM_SETTOOL, CZentaraView::ektZoomRect, 1);
  view->SendMessage(UM_KEEPTOOL, 1);
  view->SendMessage(UM_SETTOOL, CZentaraView::ektSelect, 1);
  view->SendMessage(UM_KEEPTOOL, 0);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektZoomRect);
}

TEST_F(ChartWindowTest, AChartThatMayNotBeEditedAllowsOnlySelectingAndZooming) {
  CZentaraView* view = Open();
  CLockedViewport viewport;
  viewport.Create(view, &document->GetModel());
  struct Case {
    int kind;
    bool force;
    int result;
  };
  const Case cases[] = {{CZentaraView::ektZoomRect, false, CZentaraView::ektZoomRect},
                        {CZentaraView::ektPan, false, CZentaraView::ektPan},
                        {CZentaraView::ektNewText, false, CZentaraView::ektSelect},
                        {CZentaraView::ektTextEdit, false, CZentaraView::ektSelect},
                        {CZentaraView::ektNewText, true, CZentaraView::ektNewText}};
  for (const Case& test : cases) {
    viewport.SetController(CZentaraView::ektSelect, true, false);
    viewport.SetController(test.kind, test.force, test.force);
    EXPECT_EQ(viewport.GetControllerKind(), test.result) << test.kind;
  }
  viewport.ReleaseController(false, 0);
  viewport.Unbind();
}

TEST_F(ChartWindowTest, AMouseMessageOutsideTheViewportReachesNoController) {
  CZentaraView* view = Open();
  CLockedViewport viewport;
  viewport.Create(view, &document->GetModel());
  viewport.SetController(CZentaraView::ektSelect, true, false);
  LRESULT result = 0;
  const CRect area = viewport.GetDeviceRect();
  EXPECT_FALSE(viewport.OnWndMsg(WM_LBUTTONDOWN, 0, MAKELPARAM(area.right + 3, 10), &result));
  EXPECT_FALSE(viewport.OnWndMsg(WM_MOUSEMOVE, 0, MAKELPARAM(10, -2), &result));
  EXPECT_TRUE(viewport.heard.empty());
  EXPECT_TRUE(viewport.OnWndMsg(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10), &result));
  EXPECT_TRUE(viewport.OnWndMsg(WM_KEYDOWN, VK_F1, 0, &result));
  EXPECT_EQ(viewport.heard, (std::vector<UINT>{WM_LBUTTONDOWN, WM_KEYDOWN}));
  viewport.ReleaseController(false, 0);
  viewport.Unbind();
}

// The first box that shows a field other than a picture.
CZTBox* BoxWithText(CZentaraView* view) {
  for (CZTBox* box : ChartWindowTest::Boxes(view))
    if (box->HasTextFieldOrLabel(nullptr)) return box;
  return nullptr;
}

TEST_F(ChartWindowTest, TypingOnASelectedBoxAsksForTheTextEditorOnItsFirstTextField) {
  CZentaraView* view = Open();
  CZTBox* box = BoxWithText(view);
  ASSERT_TRUE(box);
  view->SetActiveElement(box, true, true, true);
  view->SendMessage(WM_CHAR, u' ', 1);
  EXPECT_TRUE(TakeQueuedToolRequests(view).empty());
  view->SendMessage(WM_CHAR, u'a', 1);
  const CZTViewport& viewport = view->GetViewport();
  auto* field = dynamic_cast<CZTField*>(viewport.label);
  ASSERT_TRUE(field);
  EXPECT_NE(field->GetFieldType(), eftPicture);
  EXPECT_EQ(field->GetZTBox(), box);
  EXPECT_EQ(viewport.extra1, int(u'a'));
  EXPECT_EQ(viewport.startMode, 2);
  Pump();
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit);
}

TEST_F(ChartWindowTest, ADoubleClickOnATextFieldOfTheActiveBoxSwitchesToTheTextEditor) {
  CZentaraView* view = Open();
  CZTBox* box = BoxWithText(view);
  ASSERT_TRUE(box);
  view->SetActiveElement(box, true, true, true);
  view->ScrollToBox(box, true, false);
  CZTField* field = box->GetFirstField();
  ASSERT_TRUE(field);
  CDRect rect = box->GetFieldRect(field);
  view->ABStoDP(rect);
  const CPoint middle(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  // The first click of the double click already opens the editor on the field; the second one
  // lands in the editor's own window over the field.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
    view->SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(middle.x, middle.y));
    Pump();
  }
  EXPECT_EQ(view->GetToolKind(), field->GetPicture() ? CZentaraView::ektPictureField : CZentaraView::ektTextEdit);
  EXPECT_EQ(view->GetViewport().label, field);
}

}  // namespace
}  // namespace chartwin
