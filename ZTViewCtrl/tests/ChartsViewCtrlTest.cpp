// The Sub-charts palette over the sample: the tree of the current chart's sub-charts and its
// caption, following the view's selection (also while hidden, rebuilt once when shown), checks
// kept across a rebuild, clicks that navigate or toggle a check, renaming in place through the
// host, and the sub-chart commands with their enabling by host mode and checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

#include "ModalWatcher.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtsm/TSysData.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "dialogs/OrgUnitDialog.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ToolBarKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemFacts.h"
#include "ZTViewCtrl/ISubchartsEdit.h"
#include "ZTViewCtrl/SubchartsOutput.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace charts_palette_test {

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

class CRecordingEdit : public ISubchartsEdit {
public:
  bool renameSubchart(XChSubChart* subChart, const WCHAR* name) override {
    renamed.emplace_back(subChart, CString(name));
    return true;
  }
  bool canEditSubcharts() override { return true; }
  void createOrgUnitChart(const WCHAR* name, int levels, bool headcounts) override {
    orgUnit.push_back({CString(name), levels, headcounts});
  }
  bool splitSubchart(XChSubChart*) override { return false; }
  bool reconnectSubcharts(XProject*, const std::vector<XChSubChart*>& subCharts) override {
    reconnected = subCharts;
    return true;
  }
  void insertNewChart() override { ++newCharts; }
  void createSubcharts(bool alternative) override { wizards.push_back(alternative); }

  struct COrgUnit {
    CString name;
    int levels;
    bool headcounts;
  };
  std::vector<std::pair<XChSubChart*, CString>> renamed;
  std::vector<COrgUnit> orgUnit;
  std::vector<XChSubChart*> reconnected;
  std::vector<bool> wizards;
  int newCharts = 0;
};

class CPaletteApp : public CWinApp, public CChartAppImpl {
public:
  CPaletteApp() : CWinApp(u"ChartsViewCtrlTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetAppKind() override { return hostMode; }
  ISubchartsEdit* getISubchartsEdit() override { return &edit; }
  XChSubChart* getActiveSubchart() override { return active; }
  bool navigateSubchart(XChSubChart* subChart, XChPosition*) override {
    navigated.push_back(subChart);
    active = subChart;
    return true;
  }
  bool printSubcharts(std::vector<XChSubChart*>& subCharts) override {
    printed = subCharts;
    return true;
  }

  int hostMode = 0;
  CRecordingEdit edit;
  XChSubChart* active = nullptr;
  std::vector<XChSubChart*> navigated;
  std::vector<XChSubChart*> printed;
};

// The sample's main sub-chart, its sub-charts and the palette that shows them in a visible host.
class ChartsViewCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&m_project, &m_host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(m_project->GetFirstSubChart(&m_root));
    XPtr<XIterator> children;
    ASSERT_TRUE(m_root->EnumChildSubCharts(&children));
    XPtr<vlx::XObj> item;
    for (children->Restart(); children->GetNext(&item); item = nullptr)
      m_children.emplace_back(dynamic_cast<XChSubChart*>(item.get()));
    ASSERT_FALSE(m_children.empty());
    ASSERT_TRUE(m_frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 400), nullptr, 0));
    m_frame.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (m_palette) m_palette->DestroyWindow();  // deletes itself
    m_frame.DestroyWindow();
  }

  CChartsViewCtrl& Make(int hostMode = 0, bool toolbar = false) {
    m_app.hostMode = hostMode;
    m_palette = new CChartsViewCtrl(nullptr, toolbar, true);
    EXPECT_TRUE(m_palette->Create(&m_app, CRect(0, 0, 280, 380), &m_frame));
    return *m_palette;
  }
  // The view shows the sub-chart and tells the palette.
  void Show(XChSubChart* subChart) {
    m_view = std::make_unique<CZTExtView>();
    m_view->Init(subChart, nullptr, nullptr);
    m_palette->OnSelectionChanged(m_view.get(), m_view.get());
  }
  QTreeWidget* Tree() { return qobject_cast<QTreeWidget*>(m_palette->GetTree().GetSafeHwnd()); }
  HTREEITEM Item(XChSubChart* subChart) {
    CTreeCtrl& tree = m_palette->GetTree();
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
      if (tree.GetItemData(reinterpret_cast<HTREEITEM>(*it)) == DWORD_PTR(subChart)) return reinterpret_cast<HTREEITEM>(*it);
    return nullptr;
  }
  QPoint Middle(HTREEITEM item) {
    return Tree()->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item)).center();
  }
  // On the item's text, after its check box.
  QPoint Label(HTREEITEM item) {
    const QRect rect = Tree()->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item));
    return QPoint(rect.left() + 32, rect.center().y());
  }
  static CString Name(vlx::XObj* object) { return dynamic_cast<XObject*>(object)->GetName(); }
  bool Enabled(UINT id) { return IsCommandEnabled(m_palette, id); }
  // As a menu sends it; from a control the enabling is not asked again.
  void Run(UINT id, bool fromControl = false) {
    m_palette->SendMessage(WM_COMMAND, id, fromControl ? LPARAM(m_palette->GetSafeHwnd()) : 0);
  }

  CNullHost m_host;
  XPtr<XProject> m_project;
  XPtr<XChSubChart> m_root;
  std::vector<XPtr<XChSubChart>> m_children;
  CPaletteApp m_app;
  CFrameWnd m_frame;
  CChartsViewCtrl* m_palette = nullptr;
  std::unique_ptr<CZTExtView> m_view;
};

TEST_F(ChartsViewCtrlTest, ItShowsTheChartsNameAndItsSubchartTreeAndMarksTheViewsSubchart) {
  CChartsViewCtrl& palette = Make();
  EXPECT_EQ(palette.GetTree().GetCount(), 0u);
  Show(m_children[0].get());

  XPtr<XChart> chart;
  m_root->GetChart(&chart);
  auto* caption = palette.GetSafeHwnd()->findChild<QLabel*>();
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text().toStdString(), Utf8(Name(chart.get())));
  CTreeCtrl& tree = palette.GetTree();
  const HTREEITEM root = tree.GetRootItem();
  ASSERT_TRUE(root);
  EXPECT_EQ(palette.GetSubchart(root), m_root.get());
  EXPECT_EQ(tree.GetNextSiblingItem(root), nullptr);
  HTREEITEM child = tree.GetChildItem(root);
  for (const auto& subChart : m_children) {
    ASSERT_TRUE(child);
    EXPECT_EQ(palette.GetSubchart(child), subChart.get());
    child = tree.GetNextSiblingItem(child);
  }
  EXPECT_EQ(tree.GetDropHilightItem(), Item(m_children[0].get()));
  EXPECT_EQ(palette.GetTreeChart(), chart.get());
  // Every item starts unchecked; nothing is selected, so no id is handed out.
  std::vector<int64_t> ids;
  EXPECT_EQ(palette.GetSelectedSubchartIDs(ids), 0);
  EXPECT_TRUE(palette.HasUnchecked());
  EXPECT_FALSE(palette.HasChecked());
}

TEST_F(ChartsViewCtrlTest, ChecksSurviveARebuildOfTheSameChart) {
  CChartsViewCtrl& palette = Make();
  Show(m_root.get());
  CTreeCtrl& tree = palette.GetTree();
  tree.SetItemState(Item(m_children[0].get()), INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
  palette.UpdateTree();
  std::vector<int64_t> ids;
  ASSERT_EQ(palette.GetSelectedSubchartIDs(ids), 1);
  EXPECT_EQ(ids[0], m_children[0]->GetKey64());

  palette.CheckAll();
  EXPECT_EQ(palette.GetCheckedItemIDs(ids), int(tree.GetCount()));
  EXPECT_FALSE(palette.HasUnchecked());
  palette.UncheckAll();
  EXPECT_FALSE(palette.HasChecked());
}

TEST_F(ChartsViewCtrlTest, WhileHiddenItRebuildsNothingAndOnceWhenShownAgain) {
  CChartsViewCtrl& palette = Make();
  palette.ShowWindow(SW_HIDE);
  Show(m_children[0].get());
  EXPECT_EQ(palette.GetTree().GetCount(), 0u);

  palette.ShowWindow(SW_SHOW);
  palette.OnAfterHideShow(true);
  EXPECT_GT(palette.GetTree().GetCount(), 1u);
  EXPECT_EQ(palette.GetTree().GetDropHilightItem(), Item(m_children[0].get()));
  // Shown again with nothing pending: the same items stay.
  const HTREEITEM root = palette.GetTree().GetRootItem();
  palette.OnAfterHideShow(true);
  EXPECT_EQ(palette.GetTree().GetRootItem(), root);
}

TEST_F(ChartsViewCtrlTest, AClickOnAnItemNavigatesAndAClickOnItsCheckBoxOnlyToggles) {
  CChartsViewCtrl& palette = Make();
  m_app.active = m_root.get();
  Show(m_root.get());
  const HTREEITEM item = Item(m_children[0].get());
  ASSERT_TRUE(item);

  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(item));
  Pump();
  ASSERT_FALSE(m_app.navigated.empty());
  EXPECT_EQ(m_app.navigated.back(), m_children[0].get());
  // A click on the sub-chart already shown does not navigate again.
  const size_t navigations = m_app.navigated.size();
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(item));
  Pump();
  EXPECT_EQ(m_app.navigated.size(), navigations);

  const HTREEITEM root = palette.GetTree().GetRootItem();
  const QRect rect = Tree()->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(root));
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 5, rect.center().y()));
  Pump();
  EXPECT_TRUE(palette.IsChecked(root));
  EXPECT_EQ(m_app.navigated.size(), navigations);
  std::vector<int64_t> ids;
  ASSERT_EQ(palette.GetSelectedSubchartIDs(ids), 1);
  EXPECT_EQ(ids[0], m_root->GetKey64());
}

TEST_F(ChartsViewCtrlTest, ADoubleClickEditsTheNameWhichTheHostTakes) {
  CChartsViewCtrl& palette = Make();
  Show(m_root.get());
  const HTREEITEM item = Item(m_children[0].get());
  QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Label(item));
  Pump();
  ASSERT_TRUE(palette.GetTree().IsEditingLabel());
  auto* editor = Tree()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->setText("Night shift");
  QTest::keyClick(editor, Qt::Key_Return);
  Pump();
  ASSERT_EQ(m_app.edit.renamed.size(), 1u);
  EXPECT_EQ(m_app.edit.renamed[0].first, m_children[0].get());
  EXPECT_EQ(Utf8(m_app.edit.renamed[0].second), "Night shift");
}

TEST_F(ChartsViewCtrlTest, ReadOnlyHostsCannotRenameOrChangeSubcharts) {
  CChartsViewCtrl& palette = Make(2);
  Show(m_root.get());
  palette.CheckAll();
  EXPECT_FALSE(palette.GetTree().EditLabel(Item(m_children[0].get())));
  for (UINT id : {CChartsViewCtrl::ID_NEW_CHART, CChartsViewCtrl::ID_CREATE_SUBCHARTS, CChartsViewCtrl::ID_RECONNECT,
                  CChartsViewCtrl::ID_ORGUNIT_CHART})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(CChartsViewCtrl::ID_UNCHECK_ALL));
}

TEST_F(ChartsViewCtrlTest, CommandsAreEnabledByTheChecksAndReachTheHost) {
  CChartsViewCtrl& palette = Make();
  Show(m_root.get());
  EXPECT_TRUE(Enabled(CChartsViewCtrl::ID_CHECK_ALL));
  EXPECT_FALSE(Enabled(CChartsViewCtrl::ID_UNCHECK_ALL));
  EXPECT_FALSE(Enabled(CChartsViewCtrl::ID_EXPORT_DATA));
  EXPECT_TRUE(Enabled(CChartsViewCtrl::ID_TREE_INFO));
  EXPECT_TRUE(Enabled(CChartsViewCtrl::ID_NEW_CHART));
  // Nothing checked and nothing selected: the root alone cannot be reconnected.
  EXPECT_FALSE(Enabled(CChartsViewCtrl::ID_RECONNECT));

  std::vector<CString> shown;
  {
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      shown.push_back(request.text);
      return IDOK;
    });
    Run(CChartsViewCtrl::ID_PRINT_SUBCHARTS);
    Run(CChartsViewCtrl::ID_PRINT_SUBCHARTS, true);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Utf8(shown[0]), "No sub-charts were selected, please check the desired sub-charts to print.");
  EXPECT_TRUE(m_app.printed.empty());

  palette.GetTree().SetItemState(Item(m_children[0].get()), INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
  EXPECT_TRUE(Enabled(CChartsViewCtrl::ID_RECONNECT));
  EXPECT_TRUE(Enabled(CChartsViewCtrl::ID_UNCHECK_ALL));
  palette.CheckAll();
  Run(CChartsViewCtrl::ID_PRINT_SUBCHARTS, true);  // the test machine may have no default printer
  ASSERT_EQ(m_app.printed.size(), 1 + m_children.size());
  EXPECT_EQ(m_app.printed[0], m_root.get());
  EXPECT_EQ(m_app.printed[1], m_children[0].get());

  Run(CChartsViewCtrl::ID_RECONNECT);
  EXPECT_EQ(m_app.edit.reconnected, m_app.printed);  // every checked one, in tree order
  Run(CChartsViewCtrl::ID_NEW_CHART);
  EXPECT_EQ(m_app.edit.newCharts, 1);
}

// Create Sub-charts needs a chart that may be split, shown in an enabled palette of the full
// program, with boxes enough below its top to split off.
TEST_F(ChartsViewCtrlTest, CreateSubchartsIsOfferedOnlyForAChartThatMayBeSplit) {
  XPtr<XChart> chart;
  m_root->GetChart(&chart);
  ASSERT_TRUE(chart);
  struct Case {
    const char* what;
    int hostMode;
    bool shown, enabled, split, possible;
  };
  const Case cases[] = {
      {"the sample", 0, true, true, true, true},
      {"another host", 1, true, true, true, false},
      {"an empty tree", 0, false, true, true, false},
      {"a disabled palette", 0, true, false, true, false},
      {"a chart kept to one sub-chart", 0, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chart->SetMultiSubCharts(c.split);
    CChartsViewCtrl& palette = Make(c.hostMode);
    if (c.shown) Show(m_root.get());
    m_frame.EnableWindow(c.enabled);  // as while a modal dialog is up
    EXPECT_EQ(palette.IsSplitWizardPossible(), c.possible);
    EXPECT_EQ(Enabled(CChartsViewCtrl::ID_CREATE_SUBCHARTS), c.possible);
    palette.DestroyWindow();
    m_palette = nullptr;
  }
  m_frame.EnableWindow(TRUE);
  chart->SetMultiSubCharts(true);
}

// By the levels below a new chart's top box: two levels are split only with several boxes on top.
TEST_F(ChartsViewCtrlTest, CreateSubchartsNeedsTwoBoxesOnTopOrThreeLevels) {
  struct Case {
    const char* what;
    std::vector<int> parents;  // of each box added: -1 on top, else the index of a box (0 the first top box)
    bool possible;
  };
  const Case cases[] = {
      {"one box", {}, false},
      {"two boxes on top", {-1}, false},
      {"one box over another", {0}, false},
      {"two boxes on top, one over another", {-1, 0}, true},
      {"three levels", {0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XPtr<XProject> project;
    ASSERT_EQ(XCreateProject(&project, &m_host, true, nullptr), 0);
    XPtr<XChSubChart> main;
    ASSERT_TRUE(project->GetFirstSubChart(&main));
    XPtr<XChart> chart;
    main->GetChart(&chart);
    XChPosition* top = dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
    std::vector<XPtr<XChPosition>> boxes;
    XPtr<XIterator> tops;
    top->EnumChildren(&tops);
    ASSERT_EQ(XIterCount(tops), 1);
    XPtr<vlx::XObj> first;
    tops->GetNext(&first);
    boxes.emplace_back(dynamic_cast<XChPosition*>(first.get()));
    for (int parent : c.parents) {
      XPtr<XChPosition> box;
      ASSERT_TRUE((parent < 0 ? top : boxes[size_t(parent)].get())->Insert(2, &box));
      boxes.push_back(box);
    }
    CChartsViewCtrl& palette = Make();
    Show(main.get());
    EXPECT_EQ(palette.IsSplitWizardPossible(), c.possible) << "levels " << palette.GetLevelCount();
    palette.DestroyWindow();
    m_palette = nullptr;
    m_view.reset();
  }
}

TEST_F(ChartsViewCtrlTest, TheToolbarShowsTheHostsButtonsAndRunsThePalettesCommands) {
  const auto hidden = [](SECCustomToolBar& bar, UINT id) {
    return (bar.GetButtonStyle(bar.CommandToIndex(id)) & TBBS_HIDDEN) != 0;
  };
  {
    CChartsViewCtrl& palette = Make(2, true);
    SECCustomToolBar* bar = palette.GetToolBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetBtnCount(), 9);
    for (UINT id : {CChartsViewCtrl::ID_CREATE_SUBCHARTS, CChartsViewCtrl::ID_RECONNECT, CChartsViewCtrl::ID_ORGUNIT_CHART})
      EXPECT_TRUE(hidden(*bar, id)) << id;
    EXPECT_FALSE(hidden(*bar, CChartsViewCtrl::ID_TREE_INFO)) << "the tree text serves every host";
    EXPECT_FALSE(hidden(*bar, CChartsViewCtrl::ID_PRINT_SUBCHARTS));
    palette.DisablePrint();
    EXPECT_TRUE(hidden(*bar, CChartsViewCtrl::ID_PRINT_SUBCHARTS));
    palette.DestroyWindow();
  }
  CChartsViewCtrl& palette = Make(0, true);
  SECCustomToolBar& bar = *palette.GetToolBar();
  EXPECT_FALSE(hidden(bar, CChartsViewCtrl::ID_RECONNECT));
  palette.DisablePrint();  // the main program always prints
  EXPECT_FALSE(hidden(bar, CChartsViewCtrl::ID_PRINT_SUBCHARTS));
  Show(m_root.get());
  Pump();
  bar.OnUpdateCmdUI(&palette, TRUE);
  const CRect button = bar.GetButton(bar.CommandToIndex(CChartsViewCtrl::ID_CHECK_ALL))->GetRect();
  QTest::mouseClick(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(button.CenterPoint().x, button.CenterPoint().y));
  Pump();
  EXPECT_FALSE(palette.HasUnchecked());
  // Tree Info drops its menu down: the tree text's copy, export and print.
  const CRect info = bar.GetButton(bar.CommandToIndex(CChartsViewCtrl::ID_TREE_INFO))->GetRect();
  // A second click at once would be a double click.
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  QStringList items;
  QTimer::singleShot(50, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      for (QAction* action : popup->actions()) items << action->text();
      popup->close();
    }
  });
  QTest::mouseClick(bar.GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier, QPoint(info.CenterPoint().x, info.CenterPoint().y));
  Pump();
  EXPECT_EQ(items, (QStringList{"&Copy Sub-chart Tree to Clipboard", "Export Sub-chart Tree...", "&Print Sub-chart Tree..."}));
  // The tree lies below the toolbar.
  EXPECT_GE(palette.GetTree().GetSafeHwnd()->geometry().top(), bar.GetSafeHwnd()->height());
}

TEST_F(ChartsViewCtrlTest, TheContextMenuOffersWhatCanBeDoneNow) {
  CChartsViewCtrl& palette = Make();
  Show(m_root.get());
  const auto offered = [&] {
    QStringList texts;
    QTimer::singleShot(50, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* action : popup->actions()) texts << action->text();
        popup->close();
      }
    });
    palette.SendMessage(WM_CONTEXTMENU, WPARAM(palette.GetSafeHwnd()), MAKELPARAM(10, 10));
    return texts;
  };
  // Nothing checked or selected: nothing to reconnect.
  EXPECT_FALSE(offered().contains("&Reconnect Sub-charts"));
  palette.GetTree().SetItemState(Item(m_children[0].get()), INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
  EXPECT_TRUE(offered().contains("&Reconnect Sub-charts"));
}

TEST_F(ChartsViewCtrlTest, PrintingTheTreeNeedsItsTextAndAPrinter) {
  CChartsViewCtrl& palette = Make();
  EXPECT_FALSE(palette.DoPrint(nullptr));  // an empty tree prints nothing and says nothing
  Show(m_root.get());
  TSysData::SetDefaultPrinterProbe(nullptr);
  TSysData::GetSigletonSysData().updatePrinterExisting();
  std::vector<std::string> shown;
  {
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      shown.push_back(Utf8(request.text));
      return IDOK;
    });
    EXPECT_FALSE(palette.DoPrint(nullptr));
  }
  TSysData::SetDefaultPrinterProbe([] {
    CString printer;
    return AfxGetDefaultPrinter(printer);
  });
  TSysData::GetSigletonSysData().updatePrinterExisting();
  EXPECT_EQ(shown, std::vector<std::string>{"Default printer is absent"});
}

TEST_F(ChartsViewCtrlTest, TheOrgUnitChartIsOfferedTheTreesLevels) {
  Make();
  Show(m_root.get());
  int offered = -1;
  CModalWatcher watcher([&](QWidget* modal) {
    if (auto* levels = modal->findChild<QComboBox*>()) offered = levels->count();
    for (auto* button : modal->findChildren<QPushButton*>())
      if (button->text() == "OK") button->click();
  });
  Run(CChartsViewCtrl::ID_ORGUNIT_CHART);
  EXPECT_EQ(offered, 2);  // the root and one level of sub-charts
  ASSERT_EQ(m_app.edit.orgUnit.size(), 1u);
  EXPECT_EQ(m_app.edit.orgUnit[0].levels, 2);
  EXPECT_TRUE(m_app.edit.orgUnit[0].name.IsEmpty());
  EXPECT_FALSE(m_app.edit.orgUnit[0].headcounts);
}


namespace output_test {

// The program's export and search paste, as the palette hands them on.
class CRecordingOutput : public ISubchartsOutput {
public:
  CRecordingOutput() { Set(this); }
  ~CRecordingOutput() { Set(nullptr); }
  void ExportSubcharts(CChartsViewCtrl&, const std::vector<XChSubChart*>& subCharts, bool toExcel) override {
    exported.emplace_back(subCharts, toExcel);
  }
  bool DoPastePersonFromSearch(XChPosition* position, COleDataObject*) override {
    pasted.push_back(position);
    return true;
  }
  std::vector<std::pair<std::vector<XChSubChart*>, bool>> exported;
  std::vector<XChPosition*> pasted;
};

}  // namespace output_test

TEST_F(ChartsViewCtrlTest, ExportDataAndSendToExcelHandTheCheckedSubchartsToTheProgramsExport) {
  output_test::CRecordingOutput output;
  CChartsViewCtrl& palette = Make();
  Show(m_root.get());
  struct Case {
    UINT command;
    bool toExcel;
    const char* none;
  };
  const Case cases[] = {
      {CChartsViewCtrl::ID_EXPORT_DATA, false, "No sub-charts were selected, please check the desired sub-charts to copy."},
      {CChartsViewCtrl::ID_SEND_TO_EXCEL, true, "No sub-charts were selected, please check the desired sub-charts to Send to Excel."},
  };
  for (const Case& c : cases) {
    palette.UncheckAll();
    output.exported.clear();
    std::vector<CString> shown;
    {
      CMessageBoxScript answer([&](const MessageBoxRequest& request) {
        shown.push_back(request.text);
        return IDOK;
      });
      Run(c.command, true);
    }
    ASSERT_EQ(shown.size(), 1u) << c.command;
    EXPECT_EQ(Utf8(shown[0]), c.none);
    EXPECT_TRUE(output.exported.empty()) << "nothing checked, nothing exported";
    palette.GetTree().SetItemState(Item(m_children[0].get()), INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
    Run(c.command, true);
    ASSERT_EQ(output.exported.size(), 1u) << c.command;
    EXPECT_EQ(output.exported[0].first, std::vector<XChSubChart*>{m_children[0].get()});
    EXPECT_EQ(output.exported[0].second, c.toExcel);
  }
}

TEST_F(ChartsViewCtrlTest, SearchResultsDropOnASubchartsItemOnlyAndBecomeThePersonOfItsHighestBox) {
  output_test::CRecordingOutput output;
  CChartsViewCtrl& palette = Make();
  Show(m_root.get());
  Pump();
  const HTREEITEM child = Item(m_children[0].get());
  QWidget* viewport = Tree()->viewport();
  const auto onPalette = [&](QPoint inViewport) {
    const QPoint at = viewport->mapTo(palette.GetSafeHwnd(), inViewport);
    return CPoint(at.x(), at.y());
  };
  const CPoint overChild = onPalette(Label(child));
  const CPoint between = onPalette(QPoint(Label(child).x(), viewport->height() - 2));

  QMimeData other, search;
  other.setData("text/plain", "x");
  search.setData(QString::fromStdU16String(GetClipboardFormatMimeType(CChartsViewCtrl::GetSearchClipboardFormat()).str()), "s");
  COleDataObject plain, results;
  plain.Attach(&other);
  results.Attach(&search);
  struct Case {
    const char* what;
    COleDataObject* data;
    CPoint at;
    DWORD keys;
    DROPEFFECT effect;
  };
  const Case cases[] = {
      {"other data over an item", &plain, overChild, 0, DROPEFFECT_COPY},
      {"other data between items", &plain, between, 0, DROPEFFECT_NONE},
      {"search results over an item", &results, overChild, 0, DROPEFFECT_MOVE},
      {"search results with Ctrl", &results, overChild, MK_CONTROL, DROPEFFECT_COPY},
      {"search results between items", &results, between, 0, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(palette.OnDragOver(c.data, c.keys, c.at), c.effect) << c.what;
  EXPECT_EQ(palette.OnDragEnter(&results, 0, overChild), DROPEFFECT_COPY) << "entering answers by the hit test alone";

  // Between items nothing is dropped; on the item its sub-chart's highest box takes the person.
  palette.OnDragOver(&results, 0, between);
  EXPECT_FALSE(palette.OnDrop(&results, DROPEFFECT_MOVE, between));
  EXPECT_TRUE(output.pasted.empty());
  palette.OnDragOver(&results, 0, overChild);
  EXPECT_EQ(palette.GetDropSubchart(), m_children[0].get());
  EXPECT_TRUE(palette.OnDrop(&results, DROPEFFECT_MOVE, overChild));
  ASSERT_EQ(output.pasted.size(), 1u);
  XPtr<XChSubChart> owner;
  ASSERT_TRUE(output.pasted[0]->GetSubChart(&owner));
  EXPECT_EQ(owner.get(), m_children[0].get());
  EXPECT_EQ(palette.GetTree().GetDropHilightItem(), child);
}

}  // namespace charts_palette_test
