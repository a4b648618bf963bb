// The Quick Chart panel on the sample's chart window: its buttons follow the documents and the
// selection, they act on the selected box in one step each, the sections follow the panel's
// shape, the balloon explains what the pointer is on and folds away, and the Design links.
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "QuickChartHost.h"
#include "ToolFixture.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChTemplLayout.h"
#include "quickchart/QChTimers.h"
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
  std::string Shown() const { return panel->GetTitle()->Browser()->document()->toPlainText().trimmed().toStdString(); }
  void PointAt(POINT p) { panel->GetHost()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }
  static POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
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

TEST_F(QuickChartPanel, TheBalloonShowsTheTextOfWhatThePointerIsOn) {
  const std::string welcome = "The Quick Chart panel is a great tool for first time users";
  ASSERT_TRUE(panel->GetTitle() && panel->GetTitle()->Browser());
  EXPECT_EQ(Shown().rfind(welcome, 0), 0u) << Shown();
  // The placeholder became the resource centre's address.
  EXPECT_EQ(panel->GetTitle()->Static().GetPage().Find(u"<ClickVL>"), -1);

  const struct {
    int number;
    const char* text;
  } numbers[] = {
      {4, "Insert a manager above the selected box."},
      {8, "Move the selected box on position to the right. For vertical styles, boxes are moved down one position."},
      {23, "Design templates change the \"look and feel\" of your chart."},
      {24, nullptr},
      {-1, nullptr},
  };
  for (const auto& n : numbers) {
    panel->GetTitle()->ShowDescription(n.number);
    if (n.text) EXPECT_EQ(Shown(), n.text) << n.number;
    else EXPECT_EQ(Shown().rfind(welcome, 0), 0u) << n.number;
  }

  // The pointer on a button, on a section, and on the bare panel between two sections.
  PointAt(Middle(RectOf(Button(0, 0))));
  EXPECT_EQ(Shown(), "Insert a manager above the selected box.");
  const RECT move = SectionRect(1);
  PointAt(POINT{move.left + 3, move.bottom - 3});
  EXPECT_EQ(Shown(), "Rearrange boxes in your chart.");
  PointAt(POINT{move.left + 3, move.bottom + 2});
  EXPECT_EQ(Shown().rfind(welcome, 0), 0u);

  // The balloon stands at the bottom of the tall panel, below the sections.
  RECT client;
  panel->GetClientRect(&client);
  const RECT balloon = panel->GetTitle()->Balloon();
  EXPECT_EQ(balloon.bottom, client.bottom - 5);
  EXPECT_EQ(balloon.left, 5);
  EXPECT_GE(balloon.top - 10, SectionRect(3).bottom);

  // In a wide panel it stands at the right over the full height, its text at most 100 wide.
  panel->MoveWindow(0, 0, 1200, 260);
  Pump();
  panel->GetClientRect(&client);
  const RECT wide = panel->GetTitle()->Balloon();
  EXPECT_EQ(wide.right, client.right - 5);
  EXPECT_EQ(wide.top, 5);
  EXPECT_EQ(wide.bottom, client.bottom - 5);
  // The text, 3 pixels round it in its window, and the balloon 3 pixels round that.
  EXPECT_EQ(wide.right - wide.left, 100 + 6 + 6);
}

TEST_F(QuickChartPanel, TheTabFoldsTheBalloonInSevenStepsAndAClickMidwayTurnsItBack) {
  CQChManTitle* title = panel->GetTitle();
  CQChTimers* timers = panel->GetHost()->GetTimers();
  RECT client;
  panel->GetClientRect(&client);
  const LONG width = client.right - 10;
  const LONG open = title->GetSize(width, true, 0);
  ASSERT_GT(open, 16 + 6);
  // The drawn tab reacts at its own top-left corner too.
  const auto clickTab = [&] {
    const RECT tab = title->Tab(true);
    panel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.left + 1, tab.top + 1));
  };
  clickTab();
  EXPECT_TRUE(title->IsCollapsed());
  std::vector<int> steps;
  std::vector<LONG> tops;
  while (timers->Has(CQChManTitle::kAnimationTimer)) {
    timers->Tick();
    steps.push_back(title->Step());
    tops.push_back(title->Balloon().top);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7}));
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  // Folded, only the tab's room is left.
  EXPECT_EQ(title->GetSize(width, true), 10);
  EXPECT_EQ(title->Balloon().top, client.bottom - 5);

  clickTab();
  for (int i = 0; i < 3; ++i) timers->Tick();
  EXPECT_EQ(title->Step(), 4);
  clickTab();
  steps.clear();
  while (timers->Has(CQChManTitle::kAnimationTimer)) {
    timers->Tick();
    steps.push_back(title->Step());
  }
  EXPECT_EQ(steps, (std::vector<int>{5, 6, 7, 7}));
  EXPECT_TRUE(title->IsCollapsed());
  // A click beside the tab changes nothing.
  const RECT tab = title->Tab(true);
  panel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.right + 2, tab.top + 1));
  EXPECT_TRUE(title->IsCollapsed());
}

TEST_F(QuickChartPanel, TheDesignPageCoversItsSectionAndItsLinksDescribeAndOpenTheirLists) {
  auto* design = dynamic_cast<CQChTemplLayout*>(Section(3));
  ASSERT_TRUE(design && design->Window() && design->Browser());
  RECT client;
  design->GetClientRect(&client);
  EXPECT_EQ(design->Window()->geometry(), ToQRect(client));
  for (int link : {QCT_CHART, QCT_BOXES, QCT_BRANCH}) EXPECT_TRUE(design->HasLink(link)) << link;

  QTextBrowser* page = design->Browser();
  const struct {
    const char* href;
    const char* text;
  } links[] = {
      {"#boxes_id", "Box templates change only the format of boxes; the content of boxes remains unchanged."},
      {"#branch_id", "Branch templates reformat the layout of your chart."},
      {"#chart_id", "Design templates change the \"look and feel\" of your chart."},
      {"", "Use one of the predefined Zentara templates to format your chart."},
  };
  for (const auto& l : links) {
    Q_EMIT page->highlighted(QUrl(QString::fromUtf8(l.href)));
    EXPECT_EQ(Shown(), l.text) << l.href;
  }

  static std::vector<int> clicked;
  clicked.clear();
  for (int link : {QCT_CHART, QCT_BOXES, QCT_BRANCH})
    design->SetLinkHandler(link, [](CQChTemplLayout*, int index) { clicked.push_back(index); });
  for (const char* href : {"#chart_id", "#boxes_id", "#branch_id", "#elsewhere"}) Q_EMIT page->anchorClicked(QUrl(href));
  EXPECT_EQ(clicked, (std::vector<int>{QCT_CHART, QCT_BOXES, QCT_BRANCH}));
}

}  // namespace
}  // namespace chartwin
