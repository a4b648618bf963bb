// The chart view's command groups on the sample: the zoom and level dialogs, the wheel switch in
// the options, Stack, the two show-branch commands, anchoring, the format buttons' rules, and
// the pending drag of the controllers that select inside boxes.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <functional>

#include "ChartWindowFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/ScaleDialog.h"
#include "ZtCommon/LevelDialogs.h"
#include "controllers/SecondSelController.h"

namespace chartwin {
namespace {

// Runs the script on the dialog of the class once it is shown.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> script) {
  QTimer::singleShot(0, [script] {
    auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_TRUE(dialog);
    script(*dialog);
  });
}

template <class T>
T* Item(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

void Select(CZentaraView* view, std::initializer_list<CZTElement*> elements) {
  CZTElementList list(false);
  for (CZTElement* element : elements) list.AddTail(element);
  view->SelectElements(list, true);
}

TEST_F(ChartWindowTest, ZoomToZoomsToTheScaleChosenInTheDialog) {
  CZentaraView* view = Open();
  view->DoActualSize();
  WhenShown<CScaleDialog>([](CScaleDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
  Run(view, 32779);
  EXPECT_FLOAT_EQ(float(view->GetZoom()), 1.0f);
  WhenShown<CScaleDialog>([](CScaleDialog& dialog) {
    QLineEdit* typed = Item<QLineEdit>(dialog, CScaleDialog::IDC_EDIT);
    typed->selectAll();
    typed->insert("50");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, 32779);
  EXPECT_FLOAT_EQ(float(view->GetZoom()), 0.5f);
}

TEST_F(ChartWindowTest, TheLevelDialogShowsTheLevelPicked) {
  CZentaraView* view = Open();
  const int levels = view->GetZTChart()->GetLevelCount();
  ASSERT_GE(levels, 3);
  WhenShown<CShowLevelDlg>([levels](CShowLevelDlg& dialog) {
    QComboBox* list = Item<QComboBox>(dialog, CShowLevelDlg::IDC_LEVELS);
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle(), "Show Levels");
    EXPECT_EQ(list->count(), levels);
    EXPECT_EQ(list->currentIndex(), levels - 1);
    list->setCurrentIndex(1);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, CZentaraView::kShowLevelSelectCommand);
  EXPECT_EQ(doctest::DocumentTest::LastStep(document->GetXProject()), u"Show level");
  for (CZTBox* box : Boxes(view)) EXPECT_LE(box->GetLevel(), 2);
}

TEST_F(ChartWindowTest, SelectLevelsSelectsTheBoxesOfTheCheckedLevelsAndRemembersThem) {
  CZentaraView* view = Open();
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  document->GetSelectedLevels() = {2};
  WhenShown<CSelectLevelsDlg>([](CSelectLevelsDlg& dialog) {
    auto* list = Item<QListWidget>(dialog, CCheckListDialog::IDC_LIST);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, 165);
  EXPECT_EQ(document->GetSelectedLevels(), (std::vector<long>{2, 3}));
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  int expected = 0;
  for (CZTBox* box : Boxes(view)) expected += box->IsSelectable() && (box->GetLevel() == 2 || box->GetLevel() == 3);
  EXPECT_EQ(view->GetSelection()->GetCount(), expected);
  for (CZTElement* element : view->GetSelection()->GetSelectionList())
    EXPECT_TRUE(dynamic_cast<CZTBox*>(element)->GetLevel() >= 2);
  // No level checked: nothing selected.
  WhenShown<CSelectLevelsDlg>([](CSelectLevelsDlg& dialog) {
    dialog.SendMessage(WM_COMMAND, CCheckListDialog::IDC_CLEAR_ALL, 0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  Run(view, 165);
  EXPECT_TRUE(view->GetSelection()->IsEmpty());
}

TEST_F(ChartWindowTest, TheZoomWheelSwitchHoldsForEveryViewAndGoesIntoTheOptions) {
  CZentaraView* first = Open();
  CZentaraView* second = Open();
  const bool was = CZTView::IsZoomWheel();
  Run(first, 33243);
  EXPECT_NE(CZTView::IsZoomWheel(), was);
  EXPECT_EQ(app.zoomWheelOption, was ? 0 : 1);
  EXPECT_EQ(StateIn(second, 33243).checked, was ? 0 : 1);
  Run(second, 33243);
  EXPECT_EQ(CZTView::IsZoomWheel(), was);
  EXPECT_EQ(app.zoomWheelOption, was ? 1 : 0);
}

TEST_F(ChartWindowTest, StackMakesTheChartWindowFillTheMainWindow) {
  CZentaraView* view = Open();
  CRect area, window;
  frame.GetClientRect(&area);
  Run(view, 32994);
  child.GetClientRect(&window);
  EXPECT_EQ(window.Width(), area.Width());
  EXPECT_EQ(window.Height(), area.Height());
}

// A box that has boxes under it, other than the top one.
CZTBox* InnerBranch(CZentaraView* view) {
  for (CZTBox* box : ChartWindowTest::Boxes(view))
    if (box->GetParentBox(false) && box->HasChilds() && !box->IsIntermediate()) return box;
  return nullptr;
}

TEST_F(ChartWindowTest, ShowBranchModeExpandsAtFirstAndCollapsesTheSelectedBoxesAfter) {
  CZentaraView* view = Open();
  CZTBox* box = InnerBranch(view);
  ASSERT_TRUE(box);
  XPtr<XChPosition> position(box->GetXPosition());
  Select(view, {box});
  // Nothing collapsed to expand.
  EXPECT_FALSE(StateIn(view, 180).enabled);
  Run(view, 180);
  EXPECT_TRUE(view->IsShowBranchMode());
  EXPECT_EQ(StateIn(view, 180).checked, 1);
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  Select(view, {box});
  EXPECT_TRUE(StateIn(view, 180).enabled);
  Run(view, 180);
  EXPECT_FALSE(view->IsShowBranchMode());
  EXPECT_EQ(doctest::DocumentTest::LastStep(document->GetXProject()), u"Show branch");
  EXPECT_TRUE(view->GetSelection()->IsEmpty());
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->IsCollapsed());
}

TEST_F(ChartWindowTest, ShowBranchShowsTheHotBoxBranchInEveryViewThenTheWholeChart) {
  CZentaraView* view = Open();
  CZentaraView* other = Open();
  const size_t all = Boxes(view).size();
  EXPECT_FALSE(StateIn(view, 33009).enabled);
  CZTBox* box = InnerBranch(view);
  ASSERT_TRUE(box);
  view->SetActiveElement(box, true, true, true);
  EXPECT_TRUE(StateIn(view, 33009).enabled);
  Run(view, 33009);
  EXPECT_TRUE(view->GetZTChart()->IsBranchMode());
  EXPECT_EQ(StateIn(view, 33009).checked, 1);
  EXPECT_LT(Boxes(other).size(), all);
  EXPECT_TRUE(other->GetSelection()->IsEmpty());
  Run(view, 33009);
  EXPECT_FALSE(view->GetZTChart()->IsBranchMode());
  EXPECT_EQ(Boxes(other).size(), all);
}

// The controller kind of the test, and the drags it was asked for.
class CPendingDragController : public CSecondSelController {
public:
  int GetControllerKind() const override { return 2; }
  void Press() { SetDragPending(nullptr); }
  std::vector<CPoint> drags;

protected:
  bool BeginDrag(CPoint point) override {
    drags.push_back(point);
    return false;
  }
};

TEST(SecondSelControllerTest, AMoveStartsThePendingDragOnceAndAReleaseDropsIt) {
  XPtr<CPendingDragController> controller(new CPendingDragController);
  controller->SetActive(true);
  LRESULT result = 0;
  const auto send = [&](UINT message, int x, int y) {
    return controller->OnWndMsg(message, 0, MAKELPARAM(x, y), &result);
  };
  EXPECT_FALSE(send(WM_MOUSEMOVE, 3, 4));
  EXPECT_TRUE(controller->drags.empty());
  controller->Press();
  // The view's own handling follows both messages.
  EXPECT_FALSE(send(WM_MOUSEMOVE, 5, 6));
  EXPECT_FALSE(send(WM_MOUSEMOVE, 7, 8));
  ASSERT_EQ(controller->drags.size(), 1u);
  EXPECT_EQ(controller->drags[0], CPoint(5, 6));
  controller->Press();
  EXPECT_FALSE(send(WM_LBUTTONUP, 1, 1));
  EXPECT_FALSE(controller->IsDragPending());
  send(WM_MOUSEMOVE, 2, 2);
  EXPECT_EQ(controller->drags.size(), 1u);
}

// The sample's text box, found anew after each rebuild.
CZTFreeObj* TextBox(CZentaraView* view) {
  constexpr int kTextDrawing = 3;
  for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList())
    if (object->GetDrawingType() == kTextDrawing) return object;
  return nullptr;
}

TEST_F(ChartWindowTest, AnchoringBindsTheSelectedObjectToTheSelectedBoxWhereItStands) {
  CZentaraView* view = Open();
  CZTBox* box = Boxes(view)[1];
  XPtr<XChPosition> position(box->GetXPosition());
  CZTFreeObj* text = TextBox(view);
  ASSERT_TRUE(text && !text->IsAnchorToPosition());
  const CDRect place = text->GetDrawRect();
  Select(view, {box, text});
  EXPECT_TRUE(StateIn(view, 169).enabled);
  EXPECT_FALSE(StateIn(view, 33011).enabled);
  Run(view, 169);
  EXPECT_EQ(doctest::DocumentTest::LastStep(document->GetXProject()), u"Anchor");
  text = TextBox(view);
  ASSERT_TRUE(text && text->IsAnchorToPosition());
  EXPECT_NEAR(text->GetDrawRect().left, place.left, 1e-6);
  EXPECT_NEAR(text->GetDrawRect().top, place.top, 1e-6);
  // Anchored there already: nothing to do.
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  Select(view, {box, text});
  EXPECT_FALSE(StateIn(view, 169).enabled);

  Select(view, {text});
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  EXPECT_FALSE(StateIn(view, 33011).enabled);
  Run(view, 33011);
  EXPECT_TRUE(TextBox(view)->IsAnchorToPosition());
  view->SendMessage(UM_SETTOOL, CZentaraView::ektSelect, 1);
  Select(view, {TextBox(view)});
  EXPECT_TRUE(StateIn(view, 33011).enabled);
  Run(view, 33011);
  EXPECT_EQ(doctest::DocumentTest::LastStep(document->GetXProject()), u"Unanchor");
  text = TextBox(view);
  EXPECT_FALSE(text->IsAnchorToPosition());
  int horizontal = 0, vertical = 0, kind = 0;
  ASSERT_TRUE(text->GetBinding(horizontal, vertical, kind, nullptr));
  EXPECT_EQ(kind, BIND_SUBCHART);
}

TEST_F(ChartWindowTest, AnchorWithoutASelectedBoxDoesNothing) {
  CZentaraView* view = Open();
  Select(view, {TextBox(view)});
  EXPECT_FALSE(StateIn(view, 169).enabled);
  Run(view, 169);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(document->GetXProject()), 0);
}

TEST_F(ChartWindowTest, TheFormatButtonsFollowWhatIsSelectedAndTheTool) {
  CZentaraView* view = Open();
  CZTElementList segments(false);
  ASSERT_TRUE(view->GetZTChart()->GetConnectLineSegmentList(segments));
  ASSERT_FALSE(view->GetZTChart()->GetAuxLineList().IsEmpty());
  struct Case {
    const char* what;
    CZTElement* selected;
    int tool;
    bool boxButtons;
    bool lineButtons;
  };
  const Case cases[] = {
      {"a box", Boxes(view)[0], CZentaraView::ektSelect, true, false},
      {"a text box", TextBox(view), CZentaraView::ektSelect, true, false},
      {"a connecting line", segments.GetHead(), CZentaraView::ektSelect, false, true},
      {"an auxiliary line", view->GetZTChart()->GetAuxLineList().GetHead(), CZentaraView::ektSelect, false, true},
      {"a box in the pan tool", Boxes(view)[0], CZentaraView::ektPan, false, false},
      {"a text box in the pan tool", TextBox(view), CZentaraView::ektPan, true, false},
  };
  for (const Case& test : cases) {
    view->SendMessage(UM_SETTOOL, test.tool, 1);
    Select(view, {test.selected});
    for (UINT id : {205u, 531u, 293u, 292u}) EXPECT_EQ(StateIn(view, id).enabled != FALSE, test.boxButtons) << test.what << " " << id;
    for (UINT id : {32902u, 32903u, 32904u}) EXPECT_EQ(StateIn(view, id).enabled != FALSE, test.lineButtons) << test.what << " " << id;
  }
}

TEST_F(ChartWindowTest, TheSelectRulesLookAtTheChartsObjects) {
  CZentaraView* view = Open();
  // The sample's comment is anchored to a box; the text box and the shape are not.
  CZTFreeObj* comment = nullptr;
  for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList())
    if (object->IsAnchorToPosition()) comment = object;
  ASSERT_TRUE(comment);
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  ASSERT_TRUE(comment->GetBinding(horizontal, vertical, kind, std::addressof(anchor)));
  CZTBox* anchorBox = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(dynamic_cast<XChPosition*>(anchor.get()), 1));
  CZTBox* otherBox = Boxes(view)[0] == anchorBox ? Boxes(view)[1] : Boxes(view)[0];
  ASSERT_TRUE(anchorBox);
  struct Case {
    UINT id;
    bool withAnchorBox;
    bool withOtherBox;
    bool masterPage;
  };
  const Case cases[] = {
      {164, true, false, false},     // All Anchored Objects: of the active box only
      {32965, true, true, false},    // Positions with anchored objects
      {162, true, true, false},      // Connecting lines
      {163, false, false, false},    // Hidden connecting lines: the sample has none
      {32958, true, true, false},    // Shapes: the text box and the shape, none on the master page
      {32959, false, false, false},  // Free images: the sample has none
      {33196, false, false, false},  // Locked boxes: none
  };
  view->SetActiveElement(anchorBox, true, true, true);
  for (const Case& test : cases) EXPECT_EQ(StateIn(view, test.id).enabled != FALSE, test.withAnchorBox) << test.id;
  view->SetActiveElement(otherBox, true, true, true);
  for (const Case& test : cases) EXPECT_EQ(StateIn(view, test.id).enabled != FALSE, test.withOtherBox) << test.id;
  document->GetXProject()->SetMode(2);
  for (const Case& test : cases) EXPECT_EQ(StateIn(view, test.id).enabled != FALSE, test.masterPage) << test.id;
  document->GetXProject()->SetMode(0);
}

}  // namespace
}  // namespace chartwin
