// The Merge Charts dialog: the files of the last merge loaded again with their choices, OK filling
// the settings, and the checks that keep the dialog open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "DocumentFixture.h"
#include "MergeFixture.h"
#include "TempRegistry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "app/ZentaraApp.h"
#include "platform/ui/Controls.h"
#include "tools/merge/MergeChartsDlg.h"

namespace {

namespace fs = std::filesystem;
using MergeCharts::CMergeChartsDlg;
using MergeCharts::g_MergeChoices;
using MergeCharts::TMergeChoices;
using MergeCharts::TMergeSettings;
using doctest::CShownBoxes;
using mergefixture::CMergeSide;
using Dlg = CMergeChartsDlg;

struct MergeChartsDlgTest : ::testing::Test {
  CTempRegistry registry;
  CZentaraApp app;
  CMergeSide one, two;
  XPtr<XChPosition> top1, below1, top2;
  fs::path file1, file2;

  MergeChartsDlgTest() { GetMainResources(); }
  void SetUp() override {
    g_MergeChoices = TMergeChoices();
    top1 = one.Box(nullptr, 1);
    below1 = one.Box(top1.get(), 2);
    top2 = two.Box(nullptr, 1);
    file1 = registry.Folder() / "one.ztx";
    file2 = registry.Folder() / "two.ztx";
  }
  void TearDown() override { g_MergeChoices = TMergeChoices(); }
  // The two sides written to their files and remembered as the last merge's.
  void Remember(CMergeSide& side1, CMergeSide& side2, LONG top1Record) {
    ASSERT_EQ(XSaveProjectFile(side1.project.get(), file1.u16string().c_str(), eflProject7, true), 0);
    ASSERT_EQ(XSaveProjectFile(side2.project.get(), file2.u16string().c_str(), eflProject7, true), 0);
    g_MergeChoices.sides[0] = {CString(file1.u16string().c_str()), side1.ChartId(), top1Record, -1};
    g_MergeChoices.sides[1] = {CString(file2.u16string().c_str()), side2.ChartId(), -1, -1};
    g_MergeChoices.uniqueField = side1.key;
  }
  // Runs the script once the dialog has handled what it posted itself, then answers.
  static int Run(Dlg& dialog, const std::function<void(Dlg&)>& script, int answer) {
    QTimer::singleShot(30, [&] {
      QApplication::processEvents();
      script(dialog);
      if (dialog.GetSafeHwnd()) dialog.SendMessage(WM_COMMAND, answer, 0);
    });
    return int(dialog.DoModal());
  }
  static CComboBox Combo(CWnd& dialog, int id) { return CComboBox(dialog.GetDlgItem(id)->GetSafeHwnd()); }
  static LONG SelectedField(CWnd& dialog) {
    CComboBox box = Combo(dialog, Dlg::IDC_UNIQUE);
    return box.GetCurSel() < 0 ? -1 : LONG(box.GetItemData(box.GetCurSel()));
  }
};

// The files of the last merge come back with their chart, unique field and top position; OK then
// fills the settings with the field of project 2 named like the unique field.
TEST_F(MergeChartsDlgTest, TheLastMergesFilesComeBackAndOkFillsTheSettings) {
  Remember(one, two, CMergeSide::RecordOf(below1.get()));
  CShownBoxes boxes;
  CMergeChartsDlg dialog(nullptr);
  EXPECT_EQ(Run(dialog,
                [&](Dlg& d) {
                  ASSERT_TRUE(d.SideProject(true) && d.SideProject(false));
                  EXPECT_EQ(SelectedField(d), one.key);
                  EXPECT_EQ(d.TopPosition(true), CMergeSide::RecordOf(below1.get()));
                  EXPECT_EQ(d.TopPosition(false), CMergeSide::RecordOf(two.top.get()));  // the chart's top box
                  EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_CURRENT1)->IsWindowEnabled());
                  d.GetDlgItem(Dlg::IDC_AUTHOR2)->SetWindowText(u"  Bob  ");
                },
                IDOK),
            IDOK);
  EXPECT_TRUE(boxes.texts.empty());
  const TMergeSettings& settings = dialog.Settings();
  EXPECT_EQ(settings.flags & (TMergeSettings::CurrentProject1 | TMergeSettings::CurrentProject2), 0u);
  EXPECT_EQ(settings.uniqueField1, one.key);
  EXPECT_EQ(settings.uniqueField2, two.key);
  EXPECT_EQ(settings.chart1Id, one.ChartId());
  EXPECT_EQ(settings.topPosition1, CMergeSide::RecordOf(below1.get()));
  EXPECT_EQ(settings.author2.str(), u"Bob");
  EXPECT_EQ(g_MergeChoices.sides[1].topPosition, CMergeSide::RecordOf(two.top.get()));
}

// Projects that cannot be merged keep the dialog open with the reason.
TEST_F(MergeChartsDlgTest, ProjectsThatCannotBeMergedKeepTheDialogOpen) {
  struct Case {
    const char* what;
    std::function<void(CMergeSide&, CMergeSide&)> change;
    std::string message;
  };
  const Case cases[] = {
      {"an extra field", [](CMergeSide&, CMergeSide& side2) { side2.Field(u"Extra", efsGeneral); },
       "The fields defined in the selected projects do not match."},
      {"the unique field of another type",
       [](CMergeSide& side1, CMergeSide& side2) {
         side1.Field(u"Code", efsNumber);
         side2.Field(u"Code", efsGeneral);
       },
       "The fields defined in the selected projects do not match."},
      {"a name in another letter case",
       [](CMergeSide& side1, CMergeSide& side2) {
         side1.Field(u"Code", efsGeneral);
         side2.Field(u"code", efsGeneral);
       },
       "The fields defined in the selected projects do not match."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMergeSide side1, side2;
    const XPtr<XChPosition> box1 = side1.Box(nullptr, 1), box2 = side2.Box(nullptr, 1);
    c.change(side1, side2);
    Remember(side1, side2, CMergeSide::RecordOf(box1.get()));
    CShownBoxes boxes;
    CMergeChartsDlg dialog(nullptr);
    EXPECT_EQ(Run(dialog,
                  [&](Dlg& d) {
                    d.SendMessage(WM_COMMAND, IDOK, 0);
                    EXPECT_TRUE(d.GetSafeHwnd()) << "the dialog stays";
                  },
                  IDCANCEL),
              IDCANCEL);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind(c.message, 0), 0u) << boxes.texts[0];
  }
}

// A project whose fields are all pictures, calculated or MergeInfo fields offers no unique field.
TEST_F(MergeChartsDlgTest, AProjectWithoutCandidatesCannotBeLoaded) {
  deltafixture::CSide only;
  only.Field(u"Photo", efsPicture);
  only.Field(u"ZTChangeAuthor", efsGeneral);
  CShownBoxes boxes;
  CMergeChartsDlg dialog(nullptr);
  Run(dialog,
      [&](Dlg& d) {
        EXPECT_FALSE(d.LoadProject(only.project.get(), true, true, true));
        EXPECT_FALSE(d.SideProject(true));
      },
      IDCANCEL);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"This file cannot be merged."});
}

// Both sides on the current project need a second chart of another hierarchy: the side checked
// second takes it, and without one the message about identical hierarchies unchecks the box.
TEST_F(MergeChartsDlgTest, BothSidesOnTheCurrentProjectNeedChartsOfTwoHierarchies) {
  for (const bool otherHierarchy : {true, false}) {
    SCOPED_TRACE(otherHierarchy);
    CMergeSide side;
    XPtr<XChScenario> scenario = side.Scenario();
    XPtr<XChHierarchy> hierarchy;
    side.chart->GetHierarchy(&hierarchy);
    XPtr<XChart> second;
    side.project->BeginUpdate(0, 0, true);
    if (otherHierarchy) scenario->CreateChart(&second, side.chart.get(), nullptr, u"Second", false);
    else hierarchy->CreateChart(&second);
    side.project->EndUpdate(0, false);
    ASSERT_TRUE(second);
    side.Box(nullptr, 1);
    ASSERT_EQ(XSaveProjectFile(side.project.get(), file1.u16string().c_str(), eflProject7, true), 0);
    CZentaraDoc document;
    document.m_bAutoDelete = FALSE;
    ASSERT_TRUE(document.OnOpenDocument(file1.u16string().c_str()));
    CShownBoxes boxes;
    CMergeChartsDlg dialog(&document);
    dialog.Settings().flags = TMergeSettings::CurrentProject1;
    Run(dialog,
        [&](Dlg& d) {
          ASSERT_EQ(d.SideProject(true), document.GetXProject());
          CButton(d.GetDlgItem(Dlg::IDC_CURRENT2)->GetSafeHwnd()).SetCheck(1);
          d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_CURRENT2, BN_CLICKED), 0);
          const bool checked = CButton(d.GetDlgItem(Dlg::IDC_CURRENT2)->GetSafeHwnd()).GetCheck() != 0;
          EXPECT_EQ(checked, otherHierarchy);
          EXPECT_EQ(d.SideProject(false) == document.GetXProject(), otherHierarchy);
          if (otherHierarchy) EXPECT_EQ(Combo(d, Dlg::IDC_CHART2).GetCurSel(), 1);
        },
        IDCANCEL);
    const std::vector<std::string> expected =
        otherHierarchy ? std::vector<std::string>{}
                       : std::vector<std::string>{"The hierarchies in the selected projects are the same.  In order to "
                                                  "merge charts, the projects must contain unique hierarchies."};
    EXPECT_EQ(boxes.texts, expected);
    document.OnCloseDocument();
  }
}

}  // namespace
