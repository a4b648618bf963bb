// The chart view's command map as one table: its entries, the update rules with master-page mode
// on and off and without a chart, commands that reach the document, the commands still to come,
// Find by Photo, and the zoom and level commands.
#include <algorithm>
#include <set>
#include <tuple>

#include "ChartWindowFixture.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "platform/ui/Menu.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

// The view's map as its class gives it; the view base's come after it.
class CMapReader : public CZentaraView {
public:
  static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
};

// The update of the command as an item of the menu.
void UpdateInMenu(CZentaraView* view, UINT id, CMenu& menu) {
  CCmdUI state;
  state.m_nID = id;
  state.m_pMenu = &menu;
  view->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
}

TEST(ViewCommandMapTest, EachMessageCommandAndUpdateHasOneEntry) {
  const AFX_MSGMAP* map = CMapReader::Map();
  ASSERT_TRUE(map && map->pfnGetBaseMap);
  std::set<std::tuple<UINT, UINT, UINT>> seen;
  for (size_t i = 0; i < map->count; ++i) {
    const AFX_MSGMAP_ENTRY& entry = map->lpEntries[i];
    ASSERT_TRUE(entry.thunk) << i;
    for (UINT id = entry.nID; id <= entry.nLastID; ++id)
      EXPECT_TRUE(seen.insert({entry.nMessage, entry.nCode, id}).second) << entry.nMessage << " " << id;
  }
  EXPECT_GE(map->count, 370u);
}

TEST_F(ChartWindowTest, UpdateRulesFollowMasterPageModeAndTheChart) {
  CZentaraView* view = Open();
  CZTElementList one(false);
  one.AddTail(Boxes(view).front());
  view->SelectElements(one, true);
  struct Case {
    UINT id;
    bool normal;
    bool masterPage;
    bool withoutChart;
  };
  const Case cases[] = {
      {155, true, false, true},      // All Assistants
      {161, true, false, true},      // Lowest Level
      {160, true, false, false},     // Branch: an active box
      {159, true, false, false},     // Peers: one element and an active box
      {32961, true, false, false},   // Auxiliary lines: the sample has one
      {32934, true, true, true},     // Fit to Width
      {251, true, true, false},      // Select: a tool that allows editing
      {186, true, false, false},     // Subordinate: not on the master page
      {195, true, true, false},      // Text Box
      {32867, true, false, true},    // Previous Group
      {32872, false, false, false},  // Edit Group button
      {138, true, false, false},     // Define Fields, which the document handles
      {32779, true, true, true},     // Zoom To
      {183, true, false, true},      // Show Levels Select...
      {33009, true, true, false},    // Show Branch: a hot box
      {180, false, false, false},    // Show branch mode: no collapsed box to expand
      {169, false, false, false},    // Anchor: no free object selected
      {205, true, true, false},      // Box Fill Color: a box in the selection tool
      {32902, false, false, false},  // Line Weight: no line selected
      {33010, true, true, false},    // the shape button: a tool that allows editing
      {425, false, false, false},    // Edit Date: only the text editor's
      {32918, true, false, true},    // Export Data: not on the master page
      {32898, true, false, true},    // Send to Excel: the bridge writes workbooks
  };
  for (const Case& test : cases) EXPECT_EQ(StateIn(view, test.id).enabled != FALSE, test.normal) << test.id;
  document->GetXProject()->SetMode(2);
  for (const Case& test : cases) EXPECT_EQ(StateIn(view, test.id).enabled != FALSE, test.masterPage) << test.id;
  document->GetXProject()->SetMode(0);
  view->ClearRenderObjects();
  view->GetViewport().ReleaseController(false, 0);
  for (const Case& test : cases) EXPECT_EQ(StateIn(view, test.id).enabled != FALSE, test.withoutChart) << test.id;
}

TEST_F(ChartWindowTest, PeersIsDisabledWithTwoBoxesSelected) {
  CZentaraView* view = Open();
  CZTElementList two(false);
  two.AddTail(Boxes(view)[0]);
  two.AddTail(Boxes(view)[1]);
  view->SelectElements(two, true);
  EXPECT_FALSE(StateIn(view, 159).enabled);
  EXPECT_TRUE(StateIn(view, 160).enabled);
}

TEST_F(ChartWindowTest, ACommandTheViewDoesNotHandleReachesTheDocument) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  const int steps = doctest::DocumentTest::UndoCount(project);
  Run(view, CZentaraDoc::ID_SHOW_HIDDEN_FIELDS);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps + 1);
}

TEST_F(ChartWindowTest, TheCommandsOfLaterFeaturesAreDisabledAndRunNothing) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  const int steps = doctest::DocumentTest::UndoCount(project);
  for (UINT id : CZentaraView::LaterFeatureCommands()) {
    EXPECT_FALSE(StateIn(view, id).enabled) << id;
    Run(view, id);
  }
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps);
  EXPECT_FALSE(document->IsModified());
}

// Counts the requests to show it.
class CCountingPhotoPalette : public CXFindByPhoto {
public:
  CCountingPhotoPalette() : CXFindByPhoto(nullptr) {}
  void ShowFindDlg() override { ++shown; }
  int shown = 0;
};

TEST_F(ChartWindowTest, FindByPhotoShowsTheRegisteredPalette) {
  CZentaraView* view = Open();
  Run(view, 344);  // no palette: nothing
  CCountingPhotoPalette palette;
  app.RegisterNotify(&palette, false);
  EXPECT_TRUE(StateIn(view, 344).enabled);
  Run(view, 344);
  EXPECT_EQ(palette.shown, 1);
  app.UnregisterNotify(&palette);
}

TEST_F(ChartWindowTest, RedrawOnlyRedraws) {
  CZentaraView* view = Open();
  CZTElementList one(false);
  one.AddTail(Boxes(view).front());
  view->SelectElements(one, true);
  const double zoom = view->GetZoom();
  Run(view, 291);
  EXPECT_EQ(view->GetSelection()->GetCount(), 1);
  EXPECT_EQ(view->GetZoom(), zoom);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(document->GetXProject()), 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ChartWindowTest, AZoomRequestOfNoScaleChangesNothingButClosesTheEditor) {
  CZentaraView* view = Open();
  view->SendMessage(UM_ZOOMSCALE, 50);
  EXPECT_FLOAT_EQ(float(view->GetZoom()), 0.5f);
  for (LONG request : {0, -3}) {
    // Each commit lays the chart out anew, so the box is looked up again.
    const std::vector<CZTBox*> boxes = Boxes(view);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](CZTBox* b) { return b->HasTextFieldOrLabel(nullptr); });
    ASSERT_NE(box, boxes.end());
    view->SetActiveElement(*box, true, true, true);
    view->SendMessage(WM_CHAR, u'a', 1);
    Pump();
    ASSERT_EQ(view->GetToolKind(), CZentaraView::ektTextEdit) << request;
    view->SendMessage(UM_ZOOMSCALE, WPARAM(request));
    Pump();
    EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect) << request;
    EXPECT_FLOAT_EQ(float(view->GetZoom()), 0.5f) << request;
  }
}

TEST_F(ChartWindowTest, ActualSizeIsDisabledOnlyAtASetHundredPercent) {
  CZentaraView* view = Open();
  view->DoActualSize();
  EXPECT_FALSE(StateIn(view, 32935).enabled);
  view->SetZoomMode(CZoomView::kZoomFit);
  EXPECT_TRUE(StateIn(view, 32935).enabled);
  view->SetZoomMode(CZoomView::kZoomNormal);
  view->DoZoomToScale(0.5f, nullptr);
  EXPECT_TRUE(StateIn(view, 32935).enabled);
}

TEST_F(ChartWindowTest, TheShowLevelsSubmenuListsTheChartsLevels) {
  CZentaraView* view = Open();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 1571, u"1");
  menu.AppendMenu(MF_STRING, 183, u"Select...");
  UpdateInMenu(view, 1571, menu);
  const int levels = view->GetZTChart()->GetLevelCount();
  ASSERT_GE(levels, 2);
  ASSERT_LE(levels, 16);
  EXPECT_EQ(menu.GetMenuItemCount(), levels);
  for (int level = 1; level <= levels; ++level) EXPECT_EQ(menu.GetMenuItemID(level - 1), UINT(1570 + level));
  EXPECT_EQ(menu.GetMenuState(183, MF_BYCOMMAND), UINT(-1));
}

TEST_F(ChartWindowTest, TheShowLevelsSubmenuAddsSelectOnlyBeyondSixteenLevels) {
  CZentaraView* view = Open();
  struct Case {
    int levels;
    int items;
    bool select;
  };
  const Case cases[] = {{7, 7, false}, {16, 16, false}, {20, 16, true}};
  XPtr<XChPosition> deepest;
  for (CZTBox* box : Boxes(view))
    if (!deepest || box->GetLevel() == view->GetZTChart()->GetLevelCount()) deepest = box->GetXPosition();
  for (const Case& test : cases) {
    // A chain of subordinates under the deepest box makes the chart as deep as asked.
    while (view->GetZTChart()->GetLevelCount() < test.levels) {
      XPtr<XChPosition> made;
      ASSERT_TRUE(document->GetModel().CreateNewBox(15, deepest.get(), &made, false) && made);
      deepest = made;
    }
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1571, u"1");
    UpdateInMenu(view, 1571, menu);
    EXPECT_EQ(menu.GetMenuItemCount(), test.items + (test.select ? 1 : 0)) << test.levels;
    EXPECT_EQ(menu.GetMenuItemID(test.items - 1), UINT(1570 + test.items)) << test.levels;
    EXPECT_EQ(menu.GetMenuState(183, MF_BYCOMMAND) != UINT(-1), test.select) << test.levels;
  }
  // A level below the chart's deepest one changes nothing.
  const int steps = doctest::DocumentTest::UndoCount(document->GetXProject());
  view->SendMessage(UM_SHOWLEVEL, 25);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(document->GetXProject()), steps);
}

TEST_F(ChartWindowTest, ShowLevelsIsOneStepAndLevelZeroNone) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  CZTController* tool = view->GetViewport().GetController();
  ASSERT_TRUE(tool);
  tool->ShowLevels(0);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), 0);
  tool->ShowLevels(2);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), 1);
  EXPECT_EQ(doctest::DocumentTest::LastStep(project), u"Show level");
  for (CZTBox* box : Boxes(view)) EXPECT_LE(box->GetLevel(), 2);
}

TEST_F(ChartWindowTest, ShowLevelFromThePanToolSwitchesToTheSelectionToolFirst) {
  CZentaraView* view = Open();
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  view->SendMessage(UM_SHOWLEVEL, 2);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_EQ(doctest::DocumentTest::LastStep(document->GetXProject()), u"Show level");
  view->SendMessage(UM_SHOWLEVEL, 40);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(document->GetXProject()), 1);
}

TEST_F(ChartWindowTest, BranchChosenInThePanToolSelectsWithTheSelectionTool) {
  CZentaraView* view = Open();
  CZTBox* top = Boxes(view).front();
  view->SetActiveElement(top, true, true, true);
  view->SendMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  Run(view, 160);
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektSelect);
  EXPECT_GT(view->GetSelection()->GetCount(), 1);
  for (CZTElement* element : view->GetSelection()->GetSelectionList())
    if (auto* box = dynamic_cast<CZTBox*>(element)) EXPECT_FALSE(box->IsIntermediate());
}

TEST_F(ChartWindowTest, UndoNamesTheStepItTakesBack) {
  CZentaraView* view = Open();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 33092, u"&Undo");
  CState state;
  state.m_nID = 33092;
  state.m_pMenu = &menu;
  view->GetViewport().GetController()->ShowLevels(2);
  view->OnCmdMsg(33092, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(ToUtf8(state.text.str()), "&Undo Show level\tCtrl+Z");
  Run(view, 33092);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(document->GetXProject()), 0);
  view->OnCmdMsg(33092, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
  EXPECT_FALSE(state.enabled);
}

}  // namespace
}  // namespace chartwin

namespace chartwin {
namespace {

TEST_F(ChartWindowTest, GroupLeftOnABoxThatAllowsItIsOneNamedStep) {
  CZentaraView* view = Open();
  EXPECT_FALSE(StateIn(view, 33143).enabled);
  bool grouped = false;
  for (CZTBox* box : Boxes(view)) {
    CZTElementList one(false);
    one.AddTail(box);
    view->SelectElements(one, true);
    if (!StateIn(view, 33143).enabled) continue;
    Run(view, 33143);
    grouped = true;
    break;
  }
  ASSERT_TRUE(grouped);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(document->GetXProject()), 1);
  EXPECT_EQ(doctest::DocumentTest::LastStep(document->GetXProject()), u"Group Left");
}

}  // namespace
}  // namespace chartwin
