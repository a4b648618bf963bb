// Compare Charts on an open chart: the open project is the Compare chart, its shown tab is chosen,
// and a run to a report leaves the document as modified as it was, with the same undo steps.
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ChartWindowFixture.h"
#include "DeltaReportFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "tools/deltareports/CompareDlgs.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"

namespace {

namespace fs = std::filesystem;
using DeltaReports::CDeltaReportsDlg;
using DeltaReports::g_DeltaRememberedChoices;
using DeltaReports::TDeltaRememberedChoices;

// Hands each modal window that shows to the script, once.
class CModalScript {
public:
  explicit CModalScript(std::function<void(CWnd*)> script) : m_script(std::move(script)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == m_last || !modal->isVisible()) return;
      m_last = modal;
      m_script(CWnd::FromHandle(modal));
    });
    m_poll.start(10);
  }

private:
  std::function<void(CWnd*)> m_script;
  QWidget* m_last = nullptr;
  QTimer m_poll;
};

struct CompareChartsCommandTest : chartwin::ChartWindowTest {
  fs::path folder;
  void SetUp() override {
    chartwin::ChartWindowTest::SetUp();
    GetMainResources();
    char name[] = "/tmp/zt-comparecmd-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
    g_DeltaRememberedChoices = TDeltaRememberedChoices();
  }
  void TearDown() override {
    g_DeltaRememberedChoices = TDeltaRememberedChoices();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    chartwin::ChartWindowTest::TearDown();
  }
};

TEST_F(CompareChartsCommandTest, TheOpenChartIsComparedWithAFileAndTheDocumentStaysAsItWas) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  // The chart shows a group of its own, so the run switches it to the default group and back.
  XPtr<XChExpGroup> group;
  project->CreateRefGroup(&group);
  ASSERT_TRUE(group);
  project->ExecuteCommand(XCommand(kLinkCode, group.get(), view->GetXChart()));
  document->SetModifiedFlag(FALSE);
  const int steps = doctest::DocumentTest::UndoCount(project);
  const fs::path sample = fs::absolute(ZT_TESTDATA "/sample/sample.ztx");
  g_DeltaRememberedChoices.sides[TDeltaRememberedChoices::To] = {CString(sample.u16string().c_str()), -1, -1};
  const fs::path report = folder / "report.xml";
  bool shown = false;
  CModalScript script([&](CWnd* window) {
    if (auto* dialog = dynamic_cast<CDeltaReportsDlg*>(window)) {
      QTimer::singleShot(30, [&, dialog] {
        shown = true;
        const auto& compare = dialog->Side(CDeltaReportsDlg::Compare);
        EXPECT_EQ(compare.project.get(), project) << "the open project is the Compare chart";
        EXPECT_TRUE(compare.fromCurrent);
        EXPECT_EQ(dialog->GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_PATH)->GetWindowText().str(),
                  document->GetPathName().str());
        const int tab = CComboBox(dialog->GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_CHART)->GetSafeHwnd()).GetCurSel();
        ASSERT_GE(tab, 0);
        EXPECT_EQ(compare.chartIds[size_t(tab)], dynamic_cast<XObject*>(view->GetXChart())->GetKey64());
        EXPECT_TRUE(dialog->Side(CDeltaReportsDlg::To).project) << "the last To file is reopened";
        CButton(dialog->GetDlgItem(CDeltaReportsDlg::IDC_VIEW_REPORT)->GetSafeHwnd()).SetCheck(0);
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
      });
    } else if (auto* files = dynamic_cast<CFileDialog*>(window)) {
      qobject_cast<QComboBox*>(files->GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd())->setCurrentIndex(4);  // XML
      files->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(report.u16string().c_str()));
      files->SendMessage(WM_COMMAND, IDOK, 0);
    }
  });
  DeltaReports::RunCompareCharts(document.get());
  EXPECT_TRUE(shown);
  ASSERT_TRUE(fs::exists(report));
  EXPECT_NE(deltafixture::FileBytes(report).find("Charts are equal"), std::string::npos);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps);
  XPtr<XChExpGroup> after;
  view->GetXChart()->GetFilterGroup(&after);
  EXPECT_EQ(after.get(), group.get()) << "the chart shows its group again";
  EXPECT_EQ(app.GetProfileInt(u"DeltaReports", u"Flags", -1), 0x5) << "headers and the current project, no viewing";
  const TDeltaRememberedChoices remembered = g_DeltaRememberedChoices;
  EXPECT_TRUE(remembered.sides[TDeltaRememberedChoices::Compare].path.IsEmpty()) << "the current project is no file";
  EXPECT_EQ(remembered.sides[TDeltaRememberedChoices::To].path.str(), sample.u16string());
}

TEST_F(CompareChartsCommandTest, UseCurrentProjectOffAndOnAgainKeepsTheSidesChoices) {
  Open();
  bool checked = false;
  CModalScript script([&](CWnd* window) {
    auto* dialog = dynamic_cast<CDeltaReportsDlg*>(window);
    if (!dialog) return;
    QTimer::singleShot(30, [&, dialog] {
      CComboBox fields(dialog->GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_FIELD)->GetSafeHwnd());
      ASSERT_GT(fields.GetCount(), 1);
      fields.SetCurSel(fields.GetCount() - 1);
      CButton current(dialog->GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_CURRENT)->GetSafeHwnd());
      current.SetCheck(0);
      dialog->SendMessage(WM_COMMAND, CDeltaReportsDlg::IDC_COMPARE_CURRENT, 0);
      EXPECT_FALSE(dialog->Side(CDeltaReportsDlg::Compare).project);
      EXPECT_EQ(fields.GetCurSel(), -1);
      EXPECT_TRUE(dialog->GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_BROWSE)->IsWindowEnabled());
      current.SetCheck(1);
      dialog->SendMessage(WM_COMMAND, CDeltaReportsDlg::IDC_COMPARE_CURRENT, 0);
      EXPECT_EQ(dialog->Side(CDeltaReportsDlg::Compare).project.get(), document->GetXProject());
      EXPECT_EQ(fields.GetCurSel(), fields.GetCount() - 1) << "the choice before, not the project's default";
      EXPECT_FALSE(dialog->GetDlgItem(CDeltaReportsDlg::IDC_COMPARE_BROWSE)->IsWindowEnabled());
      checked = true;
      dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
  });
  DeltaReports::RunCompareCharts(document.get());
  EXPECT_TRUE(checked);
}

}  // namespace
