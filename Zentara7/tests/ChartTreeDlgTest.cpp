// The chart tree dialog over the sample: the chart's records under its name, labelled with the
// chosen field, the record picked on OK (the first top record for the chart's name, the given one
// when nothing is selected), and the field list without picture fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "mainframe/ChartTreeDlg.h"
#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace charttree {
namespace {

std::vector<XPtr<XChRecord>> Down(XChBackBone* node) {
  std::vector<XPtr<XChRecord>> records;
  XPtr<XIterator> down;
  node->EnumDown(&down);
  for (XPtr<vlx::XObj> item; down && down->GetNext(&item);)
    if (XPtr<XChRecord> record(item.get()); record) records.push_back(record);
  return records;
}

class ChartTreeDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&m_project, &m_host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(m_project->GetFirstSubChart(&subChart));
    subChart->GetChart(&m_chart);
    XPtr<XChHierarchy> hierarchy;
    m_chart->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    m_top = Down(hierarchy.get());
    ASSERT_FALSE(m_top.empty());
    m_second = Down(m_top[0].get());
    ASSERT_FALSE(m_second.empty());
  }

  // Opens the dialog, lets the script look at it and answers with OK.
  LONG Pick(LONG selected, const std::function<void(CChartTreeDlg&, CTreeCtrl&)>& script, bool onlyBranches = false) {
    CChartTreeDlg dialog(m_chart.get(), selected, onlyBranches, m_nameField, u"Project 1 Tree View", nullptr);
    QTimer::singleShot(0, [&] {
      CTreeCtrl tree(dialog.GetDlgItem(CChartTreeDlg::IDC_TREE)->GetSafeHwnd());
      script(dialog, tree);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    return dialog.GetSelectedRecord();
  }

  CNullHost m_host;
  XPtr<XProject> m_project;
  XPtr<XChart> m_chart;
  std::vector<XPtr<XChRecord>> m_top, m_second;
  LONG m_nameField = -1;
};

TEST_F(ChartTreeDlgTest, TheRecordsHangUnderTheChartsNameAndThePreselectedOneIsPicked) {
  const LONG wanted = m_second[0]->GetId();
  const LONG picked = Pick(wanted, [&](CChartTreeDlg& dialog, CTreeCtrl& tree) {
    EXPECT_EQ(ToUtf8(dialog.GetWindowText().str()), "Project 1 Tree View");
    const HTREEITEM root = tree.GetRootItem();
    ASSERT_TRUE(root);
    EXPECT_EQ(tree.GetItemText(root), dynamic_cast<XObject*>(m_chart.get())->GetName());
    const HTREEITEM first = tree.GetChildItem(root);
    ASSERT_TRUE(first);
    EXPECT_EQ(LONG(tree.GetItemData(first)), m_top[0]->GetId());
    EXPECT_FALSE(tree.GetItemText(first).IsEmpty());  // the name field's value
    ASSERT_TRUE(tree.GetSelectedItem());
    EXPECT_EQ(LONG(tree.GetItemData(tree.GetSelectedItem())), wanted);
  });
  EXPECT_EQ(picked, wanted);
}

TEST_F(ChartTreeDlgTest, OkOnTheChartsNameGivesTheFirstTopRecordAndWithNothingSelectedTheGivenOne) {
  EXPECT_EQ(Pick(-5, [](CChartTreeDlg&, CTreeCtrl& tree) { EXPECT_EQ(tree.GetSelectedItem(), nullptr); }), -5);
  EXPECT_EQ(Pick(-5, [](CChartTreeDlg&, CTreeCtrl& tree) { tree.SelectItem(tree.GetRootItem()); }), m_top[0]->GetId());
}

TEST_F(ChartTreeDlgTest, TheFieldListLeavesOutPicturesAndAChangeRelabelsTheRecords) {
  int fields = 0;
  XPtr<XIterator> definitions;
  m_project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get()); field && field->GetType() != eftPicture) ++fields;
  Pick(-1, [&](CChartTreeDlg& dialog, CTreeCtrl& tree) {
    CComboBox list(dialog.GetDlgItem(CChartTreeDlg::IDC_FIELD)->GetSafeHwnd());
    EXPECT_EQ(list.GetCount(), fields);
    const HTREEITEM first = tree.GetChildItem(tree.GetRootItem());
    const CString before = tree.GetItemText(first);
    const int shown = list.GetCurSel();
    const auto choose = [&](int index) {
      list.SetCurSel(index);
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CChartTreeDlg::IDC_FIELD, CBN_SELCHANGE), LPARAM(list.GetSafeHwnd()));
      EXPECT_EQ(dialog.GetFieldId(), LONG(list.GetItemData(index)));
    };
    // Another field relabels every record, the chart's name stays; back again, the first labels.
    for (int i = 0; i < list.GetCount(); ++i) {
      if (i == shown) continue;
      choose(i);
      break;
    }
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), dynamic_cast<XObject*>(m_chart.get())->GetName());
    choose(shown);
    EXPECT_EQ(tree.GetItemText(first), before);
  });
}

}  // namespace
}  // namespace charttree
