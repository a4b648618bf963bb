// The numbered chart styles and More chart styles: the chooser opens on the chart's common style,
// and a style becomes the branch layout of every sub-chart root, in one step; the new-box tool
// takes it too.
#include <QApplication>
#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "ChartContentsFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "controllers/NewPositionControllers.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "vlx/XChart.h"
#include "view/ChartStyleTable.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

constexpr UINT kMoreChartStyles = 631, kSubordinateTool = 186;
// Sixteen boxes to a row, as a banded line aligned right; four to a row as a centred tree.
constexpr int kStyleA = 524886, kStyleB = 131382;
// The chooser's rows list, banding box, right and centre alignments and tree arrangement.
constexpr int kRows = 4600, kBanding = 4601, kRight = 4602, kCenter = 4603, kTree = 4605;

// The main window's table of the numbered styles: A, B, an assistant style; the rest stand for none.
constexpr UINT kStyleACommand = 601, kStyleBCommand = 602, kAssistantCommand = 622, kHeaderCommand = 603;
constexpr int kAssistantStyle = 21 | 0x40;
class CStyleTableFrame : public CRecordingMainFrame, public IChartStyleTable {
public:
  bool GetChartStyleArrangement(UINT id, int& style) const override {
    style = id == kStyleACommand ? kStyleA : id == kStyleBCommand ? kStyleB : id == kAssistantCommand ? kAssistantStyle : -1;
    return style != -1;
  }
  // What the real window stores when its menu opens.
  void GetCurrentStyles(int& selection, int& layout, int& assistant) const override {
    selection = layout = assistant = -1;
    if (view) view->GetLayoutStyles(selection, layout, assistant);
  }
  CZentaraView* view = nullptr;
};

template <class T>
T* ItemOf(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}
bool Checked(CDialog& dialog, int id) { return ItemOf<QAbstractButton>(dialog, id)->isChecked(); }

class ChartStyleCommandTest : public ChartClipboardTest {
protected:
  void SetUp() override {
    ChartClipboardTest::SetUp();
    // A second sub-chart, below a manager.
    CZTBox* manager = ManagerOfTwo();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(document->GetModel().InsertSubChartBreak(manager->GetXPosition(), false, u"Below", 1));
    Pump();
    // Each page's first box: the chart's top box, and the stand-in of a page's box on its page.
    XPtr<XIterator> subCharts;
    view->GetXChart()->EnumSubCharts(&subCharts);
    for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) {
      XPtr<XChSubChart> each(item.get());
      XPtr<XChPosition> root;
      const XPositionCallback first = [](XChPosition* box, void* out) {
        if (auto& found = *static_cast<XPtr<XChPosition>*>(out); !found) found = box;
      };
      if (each) each->ForEachBox(first, &root, true, false);
      if (root) roots.push_back(root);
    }
    ASSERT_GE(roots.size(), 3u);
    view->SelectElements(CZTElementList(false), true);
    Pump();
  }
  // The boxes go before their project does.
  void TearDown() override {
    roots.clear();
    ChartClipboardTest::TearDown();
  }
  CBranchLayout LayoutOf(XChPosition* root) {
    CBranchLayout layout(CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_STYLE);
    EXPECT_TRUE(root->GetBranchLayout(layout));
    return layout;
  }
  void SetStyle(XChPosition* root, int style) {
    CBranchLayout layout(CBranchLayout::M_STYLE);
    layout.style = style;
    document->GetXProject()->ExecuteCommand(XCommand(MakeProperty(XP_BRANCH_LAYOUT, layout).get(), root));
  }
  // Runs the command with the chooser ended by the button after choosing style B; openedOnA
  // tells whether it showed style A when it opened.
  void RunChooser(bool& openedOnA, int button) {
    openedOnA = false;
    bool shown = false;
    QTimer::singleShot(0, [&openedOnA, &shown, button] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_TRUE(dialog);
      shown = true;
      openedOnA = Checked(*dialog, kBanding) && Checked(*dialog, kRight) && !Checked(*dialog, kTree);
      auto* rows = ItemOf<QListWidget>(*dialog, kRows);
      rows->setCurrentItem(rows->findItems("4", Qt::MatchExactly).front());
      ItemOf<QAbstractButton>(*dialog, kBanding)->click();
      ItemOf<QAbstractButton>(*dialog, kTree)->click();
      ItemOf<QAbstractButton>(*dialog, kCenter)->click();
      ItemOf<QPushButton>(*dialog, button)->click();
    });
    Run(view, kMoreChartStyles);
    Pump();
    EXPECT_TRUE(shown);
  }

  std::vector<XPtr<XChPosition>> roots;
};

TEST_F(ChartStyleCommandTest, TheCommonStyleIsReportedOnlyWhileEverySubChartRootSharesIt) {
  int selection = 0, layout = 0, assistant = 0;
  for (const XPtr<XChPosition>& root : roots) SetStyle(root.get(), kStyleA);
  view->GetLayoutStyles(selection, layout, assistant);
  EXPECT_EQ(selection, -1);
  EXPECT_EQ(layout, kStyleA);
  SetStyle(roots.back().get(), kStyleB);
  view->GetLayoutStyles(selection, layout, assistant);
  EXPECT_EQ(layout, -1);
}

TEST_F(ChartStyleCommandTest, TheChosenStyleReachesEveryRootInOneStepAndCancelChangesNothing) {
  for (const XPtr<XChPosition>& root : roots) SetStyle(root.get(), kStyleA);
  ASSERT_TRUE(StateIn(view, kMoreChartStyles).enabled);
  const int steps = Steps();
  bool openedOnA = false;
  RunChooser(openedOnA, IDCANCEL);
  EXPECT_TRUE(openedOnA);
  EXPECT_EQ(Steps(), steps);

  RunChooser(openedOnA, IDOK);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change default chart style"));
  for (const XPtr<XChPosition>& root : roots) EXPECT_EQ(LayoutOf(root.get()).style, kStyleB);
  ASSERT_TRUE(document->GetModel().Undo());
  for (const XPtr<XChPosition>& root : roots) EXPECT_EQ(LayoutOf(root.get()).style, kStyleA);
}

TEST_F(ChartStyleCommandTest, AnAssistantStyleChangesOnlyTheAssistantArrangement) {
  for (const XPtr<XChPosition>& root : roots) SetStyle(root.get(), kStyleA);
  constexpr int kAssistants = 21 | 0x40;
  view->SetDefaultChartStyle(kAssistants);
  for (const XPtr<XChPosition>& root : roots) {
    EXPECT_EQ(LayoutOf(root.get()).style, kStyleA);
    EXPECT_EQ(LayoutOf(root.get()).branchOption, kAssistants);
  }
}

TEST_F(ChartStyleCommandTest, TheNewBoxToolOpensOnItsOwnStyleAndKeepsTheChoice) {
  Choose(kSubordinateTool);
  auto* tool = dynamic_cast<CNewPositionController*>(Tool());
  ASSERT_TRUE(tool);
  tool->SetBranchLayoutCode(kStyleA);
  bool openedOnA = false;
  RunChooser(openedOnA, IDOK);
  EXPECT_TRUE(openedOnA);
  EXPECT_EQ(tool->GetBranchLayoutCode(), kStyleB);
  for (const XPtr<XChPosition>& root : roots) EXPECT_EQ(LayoutOf(root.get()).style, kStyleB);
}

TEST_F(ChartStyleCommandTest, MasterPageModeDisablesTheCommand) {
  CZTElementList one(false);
  one.AddTail(Boxes(view).front());
  view->SelectElements(one, true);
  EXPECT_TRUE(StateIn(view, kMoreChartStyles).enabled) << "selected boxes take the chosen style";
  view->SelectElements(CZTElementList(false), true);
  view->SetMasterPageMode(true);
  EXPECT_FALSE(StateIn(view, kMoreChartStyles).enabled);
}

// The numbered styles: those the main window knows are offered, the chart's own checked; the
// box-creating tools offer assistant styles in the new-assistant tool only.
TEST_F(ChartStyleCommandTest, TheNumberedStylesFollowTheToolAndTheChartsStyle) {
  CStyleTableFrame table;
  table.view = view;
  app.m_pMainWnd = &table;
  for (const XPtr<XChPosition>& root : roots) SetStyle(root.get(), kStyleA);
  constexpr UINT kAssistantTool = 185;
  const struct {
    UINT tool;
    UINT command;
    bool enabled;
    int checked;
  } cases[] = {
      {0, kStyleACommand, true, 1},           {0, kStyleBCommand, true, 0},
      {0, kHeaderCommand, false, -1},         {kSubordinateTool, kStyleACommand, true, 1},
      {kSubordinateTool, kAssistantCommand, false, -1}, {kAssistantTool, kAssistantCommand, true, 0},
      {kAssistantTool, kStyleACommand, false, -1},
  };
  for (const auto& test : cases) {
    if (test.tool) {
      Choose(test.tool);
      if (auto* tool = dynamic_cast<CNewPositionController*>(Tool())) tool->SetBranchLayoutCode(kStyleA);
    }
    const CState state = StateIn(view, test.command);
    EXPECT_EQ(state.enabled != FALSE, test.enabled) << test.tool << " " << test.command;
    if (test.enabled) EXPECT_EQ(state.checked, test.checked) << test.tool << " " << test.command;
  }

  Choose(kSubordinateTool);
  const int steps = Steps();
  Run(view, kStyleBCommand);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Change default chart style"));
  for (const XPtr<XChPosition>& root : roots) EXPECT_EQ(LayoutOf(root.get()).style, kStyleB);
  EXPECT_EQ(dynamic_cast<CNewPositionController*>(Tool())->GetBranchLayoutCode(), kStyleB) << "the tool takes it too";
  view->SetMasterPageMode(true);
  EXPECT_FALSE(StateIn(view, kStyleACommand).enabled);
  Run(view, kStyleACommand);
  EXPECT_EQ(Steps(), steps + 1);
  view->SetMasterPageMode(false);
  app.m_pMainWnd = &frame;
}

// With boxes selected, the style their groups share is checked, and none when they differ.
TEST_F(ChartStyleCommandTest, TheNumberedStylesCheckTheStyleTheSelectedGroupsShare) {
  CStyleTableFrame table;
  table.view = view;
  app.m_pMainWnd = &table;
  // A manager below another box, with two boxes of its own shown.
  XPtr<XChPosition> manager;
  std::vector<XPtr<XChPosition>> children;
  for (CZTBox* box : Boxes(view)) {
    if (manager || !box->GetXPosition() || !box->GetParentBox(false) || box->GetChildSubChart()) continue;
    children = ChildrenOf(box->GetXPosition());
    if (children.size() >= 2 && BoxOf(view, children[0].get()) && BoxOf(view, children[1].get()))
      manager = box->GetXPosition();
  }
  ASSERT_TRUE(manager);
  const auto select = [&](const std::vector<XChPosition*>& positions) {
    CZTElementList list(false);
    for (XChPosition* position : positions) list.AddTail(BoxOf(view, position));
    view->SelectElements(list, true);
    Pump();
  };
  const auto styleTo = [&](const std::vector<XChPosition*>& positions, int style) {
    select(positions);
    ASSERT_TRUE(dynamic_cast<CSelectController*>(Tool())->ApplyChartStyleToGroups(style));
    Pump();
  };
  styleTo({children[0].get(), children[1].get()}, kStyleA);
  styleTo({manager.get()}, kStyleB);
  const struct {
    const char* what;
    std::vector<XChPosition*> selected;
    int checkedA, checkedB;
  } cases[] = {
      {"two boxes of one manager", {children[0].get(), children[1].get()}, 1, 0},
      {"the manager", {manager.get()}, 0, 1},
      {"boxes of two managers", {children[0].get(), manager.get()}, 0, 0},
  };
  for (const auto& test : cases) {
    select(test.selected);
    EXPECT_EQ(StateIn(view, kStyleACommand).checked, test.checkedA) << test.what;
    EXPECT_EQ(StateIn(view, kStyleBCommand).checked, test.checkedB) << test.what;
  }
  app.m_pMainWnd = &frame;
}

}  // namespace
}  // namespace chartwin
