// The Quick Chart panel on the sample's chart window: its buttons follow the documents and the
// selection, they act on the selected box in one step each, and the sections follow the panel's
// shape.
#include "ToolFixture.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChSections.h"
#include "quickchart/QuickChart.h"

using namespace UIQCPanel;

namespace chartwin {
namespace {

class QuickChartPanel : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    panel = CQuickChart::Create(nullptr, &app, &frame, CQuickChart::kPaletteId, true);
    ASSERT_TRUE(panel);
    panel->MoveWindow(0, 0, 300, 760);
    Pump();
  }
  void TearDown() override {
    if (panel) panel->DestroyWindow();
    ToolTest::TearDown();
  }
  CQChLayout* Section(int index) const {
    return dynamic_cast<CQChLayout*>(panel->GetHost()->GetManager()->GetItem(index));
  }
  CQChButton* Button(int section, int index) const {
    return dynamic_cast<CQChButton*>(Section(section)->GetButton(index));
  }
  void Select(const std::vector<CZTBox*>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) view->SetActiveElement(boxes[i], i == 0, false, true);
    app.NotifySelectionChanged(view, view);
  }
  // The boxes under a box that have none below them.
  static std::vector<CZTBox*> Leaves(CZTBox* box) {
    std::vector<CZTBox*> leaves;
    for (CZTGroupBox* child : box->GetChildList())
      if (CZTBox* found = child->AsBox(); found && found->IsSelectable() && found->CountChildren() == 0)
        leaves.push_back(found);
    return leaves;
  }
  // A selectable box with at least two such boxes under it.
  CZTBox* Manager() const {
    for (CZTBox* box : Boxes(view))
      if (box->GetXPosition() && box->IsSelectable() && !box->GetChildSubChart() && box->GetPositionKind() != 1 &&
          Leaves(box).size() >= 2)
        return box;
    return nullptr;
  }
  RECT SectionRect(int index) const { return RectOf(Section(index)); }
  CQuickChart* panel = nullptr;
};

TEST_F(QuickChartPanel, ButtonsFollowTheDocumentsAndTheSelection) {
  const struct {
    int section, index;
  } buttons[] = {{0, 0}, {0, 3}, {0, 5}, {1, 0}, {1, 5}, {2, 1}, {2, 3}};
  for (const auto& b : buttons) EXPECT_FALSE(Button(b.section, b.index)->IsEnabled()) << b.section << b.index;

  app.NotifyDocumentOpened(document->GetXProject());
  for (const auto& b : buttons) EXPECT_TRUE(Button(b.section, b.index)->IsEnabled()) << b.section << b.index;

  // A selection of no boxes greys what acts on a box, but not Define Fields.
  view->ClearSelection(false, false);
  app.NotifySelectionChanged(view, view);
  EXPECT_FALSE(Button(0, 3)->IsEnabled());
  EXPECT_FALSE(Button(1, 0)->IsEnabled());
  EXPECT_TRUE(Button(2, 3)->IsEnabled());
  CZTBox* manager = Manager();
  ASSERT_TRUE(manager);
  Select({manager});
  EXPECT_TRUE(Button(0, 3)->IsEnabled());
  EXPECT_TRUE(Button(2, 0)->IsEnabled());
  // While the box's text is edited, Edit Box Contents is greyed; the other buttons are not.
  Run(view, 33161);
  Pump();
  ASSERT_EQ(view->GetToolKind(), 10);
  app.NotifySelectionChanged(view, view);
  EXPECT_FALSE(Button(2, 0)->IsEnabled());
  EXPECT_TRUE(Button(2, 1)->IsEnabled());
  g_fnForceCloseActiveEditor();
  Pump();

  // A second document changes nothing; closing both greys everything again.
  app.NotifyDocumentOpened(document->GetXProject());
  app.NotifyDocumentClosed(document->GetXProject());
  EXPECT_TRUE(Button(0, 3)->IsEnabled());
  app.NotifyDocumentClosed(document->GetXProject());
  app.NotifyDocumentClosed(document->GetXProject());
  for (const auto& b : buttons) EXPECT_FALSE(Button(b.section, b.index)->IsEnabled()) << b.section << b.index;
  EXPECT_EQ(panel->OpenDocuments(), 0);
}

TEST_F(QuickChartPanel, AddAndDeleteActOnTheSelectedBoxInOneStepEach) {
  app.NotifyDocumentOpened(document->GetXProject());
  CZTBox* manager = Manager();
  ASSERT_TRUE(manager);
  Select({manager});
  const int boxes = int(Boxes(view).size()), steps = Steps();
  // Pressed and released over the button in the host window.
  const RECT r = RectOf(Button(0, 3));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  panel->GetHost()->SendMessage(WM_MOUSEMOVE, 0, at);
  panel->GetHost()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  panel->GetHost()->SendMessage(WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(int(Boxes(view).size()), boxes + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), "&Undo Insert subordinate(s)\tCtrl+Z");
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  EXPECT_EQ(int(Boxes(view).size()), boxes);

  // Without a selected box Add and Move do nothing; Delete takes two boxes in one step.
  view->ClearSelection(false, false);
  Button(0, 3)->OnMessage(QCM_CLICK, 0, 0);
  Button(1, 1)->OnMessage(QCM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Steps(), steps);
  manager = Manager();
  ASSERT_TRUE(manager);
  std::vector<CZTBox*> leaves = Leaves(manager);
  // Right on a box is one step of the model's own.
  Select({leaves[0]});
  Button(1, 1)->OnMessage(QCM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  EXPECT_EQ(Steps(), steps);
  manager = Manager();
  leaves = Leaves(manager);
  Select({leaves[0], leaves[1]});
  Button(0, 5)->OnMessage(QCM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(int(Boxes(view).size()), boxes - 2);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(QuickChartPanel, SectionsStackInATallPanelAndStandSideBySideInAWideOne) {
  RECT add = SectionRect(0), move = SectionRect(1), edit = SectionRect(2), design = SectionRect(3);
  EXPECT_EQ(add.left, move.left);
  EXPECT_LT(add.bottom, move.top + 1);
  EXPECT_LT(move.bottom, edit.top + 1);
  EXPECT_LT(edit.bottom, design.top + 1);
  EXPECT_EQ(add.bottom - add.top, 210);
  EXPECT_EQ(design.bottom - design.top, 120);
  EXPECT_LE(move.bottom - move.top, 230);
  EXPECT_EQ(panel->GetHost()->GetScroll(), 0u);

  panel->MoveWindow(0, 0, 1200, 260);
  Pump();
  add = SectionRect(0), move = SectionRect(1), edit = SectionRect(2), design = SectionRect(3);
  EXPECT_EQ(add.top, move.top);
  EXPECT_EQ(add.right - add.left, 265);
  EXPECT_EQ(edit.right - edit.left, 200);
  EXPECT_LE(add.right, move.left);
  EXPECT_LE(edit.right, design.left);

  // Too narrow for all four: an arrow on the right scrolls 4 pixels a step until the end.
  panel->MoveWindow(0, 0, 500, 260);
  Pump();
  CQuickWnd* host = panel->GetHost();
  ASSERT_TRUE(host->GetScroll() & QCS_RIGHT);
  host->ScrollStep(QCS_RIGHT);
  Pump();
  EXPECT_EQ(host->GetOffset().x, -4);
  EXPECT_TRUE(host->GetScroll() & QCS_LEFT);
  const LONG left = SectionRect(0).left;
  host->ScrollStep(QCS_RIGHT);
  EXPECT_EQ(SectionRect(0).left, left - 4);
  for (int i = 0; i < 500 && (host->GetScroll() & QCS_RIGHT); ++i) host->ScrollStep(QCS_RIGHT);
  EXPECT_FALSE(host->GetScroll() & QCS_RIGHT);
  EXPECT_TRUE(host->GetScroll() & QCS_LEFT);
}

}  // namespace
}  // namespace chartwin
