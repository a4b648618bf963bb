// The verify-hierarchy page over 40 staff records: the field combos and the tree built from them,
// the questions before corrections are lost, and the top-of-chart and orphans dialogs.
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "WizardPageFixture.h"
#include "VLZtxx/XChartTree.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XVariant.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "wizard/CDMVerifyHierarchy.h"
#include "wizard/CHierMapperDlg.h"
#include "wizard/COrphansDlg.h"
#include "wizard/CTopOfChartDlg.h"

namespace {

using Page = CDMVerifyHierarchy;
constexpr int kVerifyStep = 2;

struct VerifyHierarchyPageTest : WizardPageFixture {
  void Show(const std::function<void(Page&, CNotingSheet&)>& during) {
    RunStepsBefore(kVerifyStep);
    ShowStepPage<Page>(kVerifyStep, during);
  }
  CVerifyHierarchyWA* Step() { return dynamic_cast<CVerifyHierarchyWA*>(manager->GetActionList()->GetAt(kVerifyStep)); }
};

// How deep the tree goes below its root item, and how many items it holds.
struct TreeShape {
  int depth = 0, items = 0;
};

TreeShape ShapeOf(QTreeWidgetItem* item, int level = 0) {
  TreeShape shape{level, 1};
  for (int i = 0; i < item->childCount(); ++i) {
    const TreeShape below = ShapeOf(item->child(i), level + 1);
    shape.depth = std::max(shape.depth, below.depth);
    shape.items += below.items;
  }
  return shape;
}

// The first box under the box, or null.
XPtr<XChPosition> FirstChild(XChPosition* box) {
  XPtr<XIterator> list;
  if (box) box->EnumChildren(&list);
  XPtr<vlx::XObj> item;
  return XPtr<XChPosition>(list && list->GetNext(&item) ? item.get() : nullptr);
}

QTreeWidget* Tree(Page& page) { return qobject_cast<QTreeWidget*>(Widget(page, Page::IDC_TREE)); }

TEST_F(VerifyHierarchyPageTest, WithoutAReportsToFieldTheHierarchyWaitsForOne) {
  RunStepsBefore(kVerifyStep);
  manager->PutParamLong(1017, -1, -1);
  ShowStepPage<Page>(kVerifyStep, [&](Page& page, CNotingSheet& sheet) {
    EXPECT_FALSE(Checked(page, Page::IDC_REPORTS_TO_CHECK));
    EXPECT_FALSE(Enabled(page, Page::IDC_REPORTS_TO));
    EXPECT_EQ(manager->GetParamLong(1154, -1), 1);
    EXPECT_EQ(Chosen(page, Page::IDC_POSITION), "id");
    EXPECT_EQ(CListCtrl(Widget(page, Page::IDC_PREVIEW)).GetItemCount(), Page::kPreviewRows);

    Click(page, Page::IDC_REPORTS_TO_CHECK);
    EXPECT_TRUE(boxes.empty()) << "no hierarchy to lose";
    EXPECT_TRUE(Enabled(page, Page::IDC_REPORTS_TO));
    ASSERT_TRUE(Choose(page, Page::IDC_REPORTS_TO, "managerid"));
    EXPECT_EQ(manager->GetParamLong(1017, -1), FieldId(u"managerid"));
    ASSERT_EQ(Tree(page)->topLevelItemCount(), 1);
    QTreeWidgetItem* root = Tree(page)->topLevelItem(0);
    EXPECT_EQ(root->text(0).toStdString(), "Chart");
    const TreeShape shape = ShapeOf(root);
    EXPECT_EQ(shape.depth, 4) << "1; 2 to 4; 5 to 13; 14 to 40";
    EXPECT_EQ(shape.items, 41);
    EXPECT_TRUE(sheet.forwardEnabled);
  });
}

TEST_F(VerifyHierarchyPageTest, ARelationshipChangeOverCorrectionsNeedsAYes) {
  Show([&](Page& page, CNotingSheet&) {
    const LONG stored = manager->GetParamLong(1016, -1);
    ASSERT_EQ(FieldName(stored), "id");
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> chart;
    ASSERT_TRUE(charts && charts->GetNext(&chart));
    const XPtr<XChPosition> second = FirstChild(FirstChild(dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()).get());
    ASSERT_TRUE(second);
    Step()->RemovePositions({second});
    ASSERT_TRUE(Step()->HasChanges());
    ASSERT_TRUE(Choose(page, Page::IDC_POSITION, "last"));
    EXPECT_EQ(boxes, std::vector<std::string>{"Changing the reporting relationship will remove all filtering.  Are you sure you want to do this?"});
    EXPECT_EQ(manager->GetParamLong(1016, -1), stored) << "answered No";
    EXPECT_EQ(Chosen(page, Page::IDC_POSITION), "id");
    EXPECT_TRUE(Step()->HasChanges());
  });
}

TEST_F(VerifyHierarchyPageTest, TheChosenTopOfChartGoesToTheImportWithItsTrimmedName) {
  Show([&](Page& page, CNotingSheet&) {
    const struct {
      const char* name;
      int radio;
      const char* typed;
      ETopOfChart method;
      const char* storedName;
    } cases[] = {{"by position", CTopOfChartDlg::IDC_POSITION, " Ann3 ", kTopPositionValue, "Ann3"},
                 {"largest branch", CTopOfChartDlg::IDC_LARGEST_BRANCH, nullptr, kTopLargestBranch, ""}};
    for (const auto& row : cases) {
      SCOPED_TRACE(row.name);
      WhenShown("Top of Chart", [&](CWnd& dialog) {
        Click(dialog, row.radio);
        EXPECT_EQ(Enabled(dialog, CTopOfChartDlg::IDC_POSITION_NAME), row.radio == CTopOfChartDlg::IDC_POSITION);
        if (row.typed)
          qobject_cast<QLineEdit*>(Widget(dialog, CTopOfChartDlg::IDC_POSITION_NAME))->setText(row.typed);
        Click(dialog, IDOK);
      });
      Click(page, Page::IDC_TOP_OF_CHART);
      CString name;
      EXPECT_EQ(manager->GetTopOfChartMethod(&name), row.method);
      EXPECT_EQ(Narrow(name), row.storedName);
    }
  });
}

TEST_F(VerifyHierarchyPageTest, TheTreesBranchesOpenForTheUserButNeverClose) {
  Show([&](Page& page, CNotingSheet&) {
    QTreeWidget* tree = Tree(page);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root && root->childCount() > 0);
    EXPECT_FALSE(root->icon(0).isNull());
    QTreeWidgetItem* branch = root->child(0);
    ASSERT_GT(branch->childCount(), 0);
    tree->collapseItem(branch);
    EXPECT_TRUE(branch->isExpanded());
    // Closed unheard, as the program does it; the user may open it again.
    {
      const QSignalBlocker quiet(tree);
      branch->setExpanded(false);
    }
    ASSERT_FALSE(branch->isExpanded());
    tree->expandItem(branch);
    EXPECT_TRUE(branch->isExpanded());
  });
}

TEST(TopOfChartDialogTest, TheLargestBranchKeepsTheNameTheDialogOpenedWith) {
  CTopOfChartDlg dialog(1, u"Bob");
  WhenShown("Top of Chart", [&](CWnd& shown) {
    EXPECT_EQ(Text(shown, CTopOfChartDlg::IDC_POSITION_NAME), "Bob");
    Click(shown, CTopOfChartDlg::IDC_LARGEST_BRANCH);
    Click(shown, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetChoice(), 0);
  EXPECT_EQ(Narrow(dialog.GetName()), "Bob");
}

TEST(TopOfChartDialogTest, AReportsToChoiceOpensWithItsNameInItsOwnEdit) {
  CTopOfChartDlg dialog(2, u"Ann");
  WhenShown("Top of Chart", [&](CWnd& shown) {
    EXPECT_TRUE(Checked(shown, CTopOfChartDlg::IDC_REPORTS_TO));
    EXPECT_EQ(Text(shown, CTopOfChartDlg::IDC_REPORTS_TO_NAME), "Ann");
    EXPECT_TRUE(Enabled(shown, CTopOfChartDlg::IDC_REPORTS_TO_NAME));
    EXPECT_FALSE(Enabled(shown, CTopOfChartDlg::IDC_POSITION_NAME));
    Click(shown, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetChoice(), 2);
}

struct OrphansPageTest : VerifyHierarchyPageTest {
  void SetUp() override {
    extraRecords = "41\tAnn41 \t\tSmith41\t999\t$1.50\t3/3/2004\thttp://example.com/41\n";
    VerifyHierarchyPageTest::SetUp();
  }
};

// "Use Hierarchy Mapper...": the orphan dropped onto the top joins the chart, and the page lets
// the run go on.
TEST_F(OrphansPageTest, TheMapperPutsTheOrphanIntoTheChart) {
  Show([&](Page& page, CNotingSheet&) {
    WhenShown("Zentara 7", [&](CWnd& dialog) {
      WhenShown("Hierarchy Mapper", [&](CWnd& window) {
        auto& mapper = *dynamic_cast<CHierMapperDlg*>(&window);
        CTreeCtrl& unassigned = mapper.UnassignedTree();
        CTreeCtrl& chart = mapper.HierarchyTree();
        const HTREEITEM orphan = unassigned.GetChildItem(unassigned.GetRootItem());
        ASSERT_NE(orphan, nullptr);
        mapper.Drop(mapper.UnassignedTree(), mapper.HierarchyTree(), {uint32_t(unassigned.GetItemData(orphan))},
                    chart.GetChildItem(chart.GetRootItem()));
        window.SendMessage(WM_COMMAND, IDOK, 0);
      });
      Click(dialog, COrphansDlg::IDC_MAPPER);
    });
    EXPECT_TRUE(page.IsValid());
    EXPECT_EQ(ShapeOf(Tree(page)->topLevelItem(0)).items, 42) << "the orphan under the top";
  });
}

TEST_F(OrphansPageTest, EscapeKeepsThePageAndFixAfterImportMarksTheProject) {
  Show([&](Page& page, CNotingSheet&) {
    ASSERT_EQ(Tree(page)->topLevelItemCount(), 1);
    EXPECT_EQ(ShapeOf(Tree(page)->topLevelItem(0)).items, 41) << "the unassigned position is not shown";
    WhenShown("Zentara 7", [&](CWnd& dialog) {
      EXPECT_TRUE(Enabled(dialog, COrphansDlg::IDC_MAPPER));
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(dialog.GetSafeHwnd(), &escape);
    });
    EXPECT_FALSE(page.IsValid()) << "the run stays on the page";
    // The same finding a run without pages tells, before the orphans question.
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Record 41 (41) reports to 999, which no record has"), std::string::npos) << boxes.back();

    WhenShown("Zentara 7", [&](CWnd& dialog) { Click(dialog, COrphansDlg::IDC_FIX_AFTER); });
    EXPECT_TRUE(page.ResolveUnassignedPositions(nullptr));
    XVariant fix;
    ASSERT_TRUE(project->GetParameterValue(1221, -1, fix));
    EXPECT_EQ(fix.GetLong(), 1) << "true";
  });
}

// A shared id is shown with its records before the page is left, and the page stays unless the
// user builds the chart anyway.
struct SharedIdPageTest : VerifyHierarchyPageTest {
  void SetUp() override {
    extraRecords = "40\tAnn41 \t\tSmith41\t13\t$1.50\t3/3/2004\thttp://example.com/41\n";
    VerifyHierarchyPageTest::SetUp();
  }
};

TEST_F(SharedIdPageTest, TheFindingIsShownAndThePageStaysUnlessTheUserGoesOn) {
  Show([&](Page& page, CNotingSheet&) {
    boxes.clear();
    EXPECT_FALSE(page.IsValid()) << "answered with OK, not Yes";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("The id 40 is used by several records: 40 (40), 41 (40)."), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Build the chart anyway?"), std::string::npos) << boxes[0];
  });
}

}  // namespace
