// The chart output page, its password dialog and its choice of the fields a refresh updates.
#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "SaveDialogAnswer.h"
#include "WizardPageFixture.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "import/steps/CChartOutputWA.h"
#include "platform/ui/CheckListBox.h"
#include "wizard/CDMChartOutput.h"
#include "wizard/CSelectRefresh.h"
#include "wizard/CSetPwdDlg.h"

namespace {

using Page = CDMChartOutput;
// A run with pages that is not a new-chart run.
constexpr ERunMode kRunWithPages = ERunMode(2);

struct ChartOutputPageTest : WizardPageFixture {
  // Shows the page of a chart output over the run in that mode, after the earlier steps made the
  // chart unless told otherwise.
  void Show(ERunMode mode, const std::function<void(Page&)>& during, bool chartMade = true) {
    CIPInfo run;
    manager->GetIPInfo(run);
    run.m_nRunMode = mode;
    manager->SetIPInfo(run);
    if (chartMade) RunStepsBefore(manager->GetActionList()->GetCount());
    CChartOutputWA output(manager.get());
    if (prepare) prepare(output);
    std::unique_ptr<CXWizardPage> page(output.CreatePage());
    page->setAction(&output);
    CNotingSheet sheet(manager.get());
    ShowOnSheet(sheet, *page, [&] { during(*static_cast<Page*>(page.get())); });
  }
  // What the stored run gave the step before its page shows.
  std::function<void(CChartOutputWA&)> prepare;
};

TEST_F(ChartOutputPageTest, TheChartGoesBesideItsSourceUnlessBrowseChoosesAnother) {
  Show(kRunWithPages, [&](Page& page) {
    EXPECT_EQ(Text(page, Page::IDC_OUTPUT), (folder / "staff.ztx").string());
    EXPECT_TRUE(Enabled(page, Page::IDC_OUTPUT));
    EXPECT_FALSE(Widget(page, Page::IDC_PUBLISH_TARGET)->isVisible()) << "the page opens the chart";
    CSaveDialogAnswer answer("x");
    Click(page, Page::IDC_BROWSE);
    EXPECT_EQ(Text(page, Page::IDC_OUTPUT), (folder / "x.ztx").string());
    EXPECT_EQ(Narrow(manager->GetOutputFile()), (folder / "x.ztx").string());
    Type(page, Page::IDC_OUTPUT, (folder / "typed.ztx").string());
    EXPECT_EQ(Narrow(manager->GetOutputFile()), (folder / "typed.ztx").string());
  });
}

TEST_F(ChartOutputPageTest, ANewChartRunKeepsThePathAndShortcutOutOfReach) {
  Show(kRunNewChart, [&](Page& page) {
    for (const int id : {Page::IDC_OUTPUT, Page::IDC_BROWSE, Page::IDC_SAVE_AS_SHORTCUT, Page::IDC_SHORTCUT_NAME, Page::IDC_SEND_TO})
      EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(Text(page, Page::IDC_OUTPUT), "");
  });
}

TEST_F(ChartOutputPageTest, SendToAndSubChartingAreKeptByTheRunAndTheProtectionByTheProject) {
  manager->PutParamStringW(1158, u"board", -1);
  Show(kRunWithPages, [&](Page& page) {
    auto& output = *dynamic_cast<CChartOutputWA*>(page.GetAction());
    EXPECT_EQ(Text(page, Page::IDC_SEND_TO), "board");
    EXPECT_TRUE(Checked(page, Page::IDC_SUB_CHARTING)) << "sub-charting is on by default";
    for (const int id : {Page::IDC_SEND_TO, Page::IDC_SUB_CHARTING, Page::IDC_PROTECT}) EXPECT_TRUE(Enabled(page, id)) << id;
    Type(page, Page::IDC_SEND_TO, "staff office");
    Click(page, Page::IDC_SUB_CHARTING);
    ASSERT_TRUE(page.SaveData(true));
    EXPECT_EQ(Narrow(output.GetSendToText()), "staff office");
    EXPECT_FALSE(output.GetRunSubCharting());

    const struct {
      const char* password;
      bool set;
    } protections[] = {{"s3cret", true}, {"", false}};
    for (const auto& row : protections) {
      SCOPED_TRACE(row.password);
      std::string offered = "?";
      WhenShown("Set Password", [&](CWnd& open) {
        offered = Text(open, CSetPwdDlg::IDC_PASSWORD);
        for (const int id : {CSetPwdDlg::IDC_PASSWORD, CSetPwdDlg::IDC_CONFIRM})
          qobject_cast<QLineEdit*>(Widget(open, id))->setText(row.password);
        Click(open, IDOK);
      });
      Click(page, Page::IDC_PROTECT);
      EXPECT_EQ(offered, "") << "the password is never shown again";
      EXPECT_EQ(output.IsPasswordSet(), row.set);
    }
  });
}

TEST_F(ChartOutputPageTest, ANewChartRunKeepsTheStoredSendToText) {
  manager->PutParamStringW(1158, u"board", -1);
  Show(kRunNewChart, [&](Page& page) {
    EXPECT_EQ(Text(page, Page::IDC_SEND_TO), "");
    ASSERT_TRUE(page.SaveData(true));
  });
  EXPECT_EQ(Narrow(manager->GetParamStringW(1158, -1)), "board");
}

TEST_F(ChartOutputPageTest, TheShortcutAndTheRefreshChoicesGoToTheStep) {
  Show(kRunWithPages, [&](Page& page) {
    auto& output = *dynamic_cast<CChartOutputWA*>(page.GetAction());
    EXPECT_EQ(Text(page, Page::IDC_SHORTCUT_NAME), "staff");
    EXPECT_FALSE(Enabled(page, Page::IDC_SHORTCUT_NAME)) << "until the import is kept as a shortcut";
    Click(page, Page::IDC_SAVE_AS_SHORTCUT);
    ASSERT_TRUE(Enabled(page, Page::IDC_SHORTCUT_NAME));
    Type(page, Page::IDC_SHORTCUT_NAME, "weekly staff");
    EXPECT_TRUE(output.GetSaveAsShortcut());
    EXPECT_EQ(Narrow(output.GetShortcutName()), "weekly staff");

    EXPECT_TRUE(Checked(page, Page::IDC_REFRESH_OPTION)) << "a chart is refreshable by default";
    EXPECT_TRUE(Enabled(page, Page::IDC_SELECT_REFRESH));
    EXPECT_FALSE(Enabled(page, Page::IDC_UNIQUE)) << "its dialog comes later";
    const LONG key = output.GetUniqueFieldId(), salary = FieldId(u"salary");
    ASSERT_NE(key, -1);
    std::vector<std::string> offered;
    WhenShown("Select Fields To Refresh", [&](CWnd& open) {
      auto* list = qobject_cast<QListWidget*>(Widget(open, CSelectRefresh::IDC_FIELDS));
      CCheckListBox boxes(list);
      for (int i = 0; i < list->count(); ++i) {
        offered.push_back(list->item(i)->text().toStdString());
        boxes.SetCheck(i, offered.back() == FieldName(salary) ? 1 : 0);
      }
      Click(open, IDOK);
    });
    Click(page, Page::IDC_SELECT_REFRESH);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), FieldName(key)), 0) << "the refresh key is always refreshed";
    EXPECT_EQ(std::count(offered.begin(), offered.end(), FieldName(salary)), 1);
    EXPECT_TRUE(output.GetFieldMap().IsRefresh(salary));
    EXPECT_FALSE(output.GetFieldMap().IsRefresh(FieldId(u"last")));

    Click(page, Page::IDC_REFRESH_OPTION);
    EXPECT_FALSE(Enabled(page, Page::IDC_SELECT_REFRESH));
    ASSERT_TRUE(page.SaveData(true));
    EXPECT_FALSE(output.GetRefresh());
  });
}

TEST_F(ChartOutputPageTest, AStoredPublishingRunOpensThePageOnItsTarget) {
  CChartOutputWA* output = nullptr;
  prepare = [&](CChartOutputWA& step) {
    output = &step;
    step.SetPublish(true);
    step.SetPublishTarget(EIPTarget(8));
  };
  Show(kRunWithPages, [&](Page& page) {
    EXPECT_TRUE(Widget(page, Page::IDC_PUBLISH_TARGET)->isVisible());
    EXPECT_EQ(Chosen(page, Page::IDC_PUBLISH_TARGET), "PDF");
    EXPECT_FALSE(Widget(page, Page::IDC_REFRESH_OPTION)->isVisible());
    for (const int id : {Page::IDC_OUTPUT, Page::IDC_BROWSE, Page::IDC_PROTECT, Page::IDC_SEND_TO}) EXPECT_FALSE(Enabled(page, id)) << id;
    ASSERT_TRUE(Choose(page, Page::IDC_PUBLISH_TARGET, "Word"));
    ASSERT_TRUE(page.SaveData(true));
    EXPECT_TRUE(output->GetPublish());
    EXPECT_EQ(int(output->GetPublishTarget()), 3);
    EXPECT_FALSE(output->GetRefresh()) << "a published chart is not refreshed";
  });
}

TEST_F(ChartOutputPageTest, SubChartingIsOfferedOnlyForAChartDeepEnough) {
  Show(kRunWithPages, [&](Page& page) {
    EXPECT_FALSE(Enabled(page, Page::IDC_SUB_CHARTING));
    EXPECT_FALSE(Checked(page, Page::IDC_SUB_CHARTING));
    ASSERT_TRUE(page.SaveData(true));
  }, false);
  EXPECT_FALSE(manager->GetParamBool(1175, -1));
}

TEST(SetPasswordDialogTest, TheConfirmationMustMatchAndBothEmptyIsNoPassword) {
  const struct {
    const char *password, *confirmation;
    bool accepted;
  } cases[] = {{"secret", "Secret", false}, {"", "", true}, {"secret", "secret", true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.password + std::string("/") + row.confirmation);
    std::vector<std::string> shown;
    CMessageBoxScript boxes([&](const MessageBoxRequest& box) {
      shown.push_back(Narrow(box.caption) + ": " + Narrow(box.text));
      return IDOK;
    });
    CSetPwdDlg dialog(u"old", nullptr);
    bool stayed = false;
    WhenShown("Set Password", [&](CWnd& open) {
      qobject_cast<QLineEdit*>(Widget(open, CSetPwdDlg::IDC_PASSWORD))->setText(row.password);
      qobject_cast<QLineEdit*>(Widget(open, CSetPwdDlg::IDC_CONFIRM))->setText(row.confirmation);
      Click(open, IDOK);
      stayed = open.GetSafeHwnd()->isVisible();
      if (stayed) Click(open, IDCANCEL);
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(stayed, !row.accepted);
    EXPECT_EQ(result, row.accepted ? IDOK : IDCANCEL);
    EXPECT_EQ(shown, row.accepted ? std::vector<std::string>{}
                                  : std::vector<std::string>{"Password: The password confirmation does not match."});
    if (row.accepted) EXPECT_EQ(Narrow(dialog.GetPassword()), row.password);
  }
}

TEST_F(ChartOutputPageTest, OnlyRefreshableFieldsButTheUniqueOneAreOfferedForRefresh) {
  CImportFieldTable fields;
  for (const XPtr<XChFieldDef>& field : ProjectFields(project.get())) fields.GetEntry(field->GetId()).kind = 0;
  const LONG id = FieldId(u"id"), salary = FieldId(u"salary"), hired = FieldId(u"hired");
  fields.GetEntry(hired).kind = 3;
  fields.SetRefresh(salary, true);
  CSelectRefresh dialog(project.get(), fields, id, nullptr);
  WhenShown("Select Fields To Refresh", [&](CWnd& open) {
    auto* list = qobject_cast<QListWidget*>(Widget(open, CSelectRefresh::IDC_FIELDS));
    std::vector<std::string> offered;
    for (int i = 0; i < list->count(); ++i) offered.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), FieldName(id)), 0) << "the unique field";
    EXPECT_EQ(std::count(offered.begin(), offered.end(), FieldName(hired)), 0) << "an excluded field";
    EXPECT_EQ(offered.size(), size_t(FieldCount() - 2));
    CCheckListBox boxes(list);
    for (int i = 0; i < list->count(); ++i) boxes.SetCheck(i, list->item(i)->text().toStdString() == FieldName(salary) ? 0 : 1);
    Click(open, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(fields.IsRefresh(salary));
  EXPECT_TRUE(fields.IsRefresh(FieldId(u"last")));
}

}  // namespace
