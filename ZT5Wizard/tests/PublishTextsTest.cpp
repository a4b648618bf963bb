// The texts a publish job fills in before the hand-over: the cover page's title and the tags of
// sub-titles and text drawings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "PubKit/PubParams.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "platform/Secret.h"
#include "platform/ui/WinApp.h"
#include "publish/dialogs/CMailPwdDialog.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ImportFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "import/manager/CPidManager.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "publish/output/CPublishOutputWA.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

CString TagText(EAutoTextTag kind) {
  CString tag;
  GetTagString(kind, tag);
  return tag;
}

CString RichText(const CString& text) {
  CString rtf = text;
  CTextStyle style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -10;
  CRichHelper::ConvertTextToRTF(rtf, style);
  return rtf;
}

std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

CString PlainText(const XVariant& value) {
  CString text(value.Tag() == XVariant::kText ? value.GetText() : u"");
  CRichHelper::ConvertRTFToText(text);
  return text;
}

struct PublishTextsTest : ImportFixture {
  XPtr<XChart> chart;
  XPtr<XChSubChart> main;
  std::unique_ptr<CPublishManager> job;

  void SetUp() override {
    ImportFixture::SetUp();
    // The scenario's own first chart, whose values the cover takes.
    XPtr<XIterator> charts;
    XPtr<vlx::XObj> first;
    scenario->EnumCharts(&charts);
    ASSERT_TRUE(charts && charts->GetNext(&first));
    chart = XPtr<XChart>(first.get());
    project->ExecuteCommand(XCommand(u"Company", static_cast<vlx::XObj*>(chart.get())));
    ASSERT_TRUE(chart && chart->GetMainSubChart(&main) && main);
    job = Job(project.get());
  }
  void TearDown() override {
    job.reset();
    CRichHelper::ReleaseRichEdit();
    ImportFixture::TearDown();
  }
  std::unique_ptr<CPublishManager> Job(XProject* over) {
    auto manager = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = kTargetPdf;
    info.m_nRunMode = kRunSilent;
    info.m_strInputSource = FromUtf8((folder / "chart.ztx").string());
    manager->SetIPInfo(info);
    manager->SetSilentMode(true);
    EXPECT_TRUE(manager->Create(over));
    return manager;
  }
  CPublishOutputWA& Output() {
    job->GetPbTarget()->AddActions(job.get());
    return dynamic_cast<CPublishOutputWA&>(*job->GetActionList()->GetTail());
  }
  XPtr<XChSubTitle> SubTitle(LONG id, const CString& text) {
    XPtr<XChSubTitle> title;
    EXPECT_TRUE(main->GetSubTitle(id, &title) && title);
    project->ExecuteCommand(XCommand(RichText(text).GetString(), title.get()));
    return title;
  }
  // Bound to the main sub-chart.
  XPtr<XChDrawing> Drawing(int32_t kind, const CString& text) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, main.get(), 0);
    using DrawingProp = CPropT<CDrawingStyle, XP_DRAWING>;
    XPtr<DrawingProp> style;
    EXPECT_TRUE(drawing && DrawingProp::Create(&style));
    style->drawingType = kind;
    style->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
    project->ExecuteCommand(XCommand(style.get(), drawing.get()));
    project->ExecuteCommand(XCommand(RichText(text).GetString(), drawing.get()));
    return drawing;
  }
  static CString TextOf(XChSubTitle* title) {
    XVariant value;
    title->GetRichText(value, false);
    return PlainText(value);
  }
  static CString TextOf(XChDrawing* drawing) {
    XVariant value;
    drawing->GetRichText(value, nullptr);
    return PlainText(value);
  }
};

TEST_F(PublishTextsTest, TagsOfSubTitlesAndTextDrawingsAreFilledInAndPageTagsStay) {
  const CString tagged = CString(u"Chart ") + TagText(aatChart);
  const CString paged = CString(u"Page ") + TagText(aatPageNumber);
  const XPtr<XChSubTitle> title = SubTitle(0, tagged);
  const XPtr<XChSubTitle> footer = SubTitle(1, paged);
  struct Case {
    int32_t kind;
    bool filled;
  };
  const Case kinds[] = {{3, true}, {4, true}, {7, false}};
  std::vector<XPtr<XChDrawing>> drawings;
  for (const Case& c : kinds) drawings.push_back(Drawing(c.kind, tagged));
  project->SetMode(2);
  const XPtr<XChSubTitle> masterHeader = SubTitle(2, tagged);

  Output().ExposeProjectPublishTags(project.get());

  EXPECT_EQ(project->GetMode(), 2) << "the mode it had before";
  EXPECT_EQ(Utf8(TextOf(masterHeader.get())), "Chart Company") << "the master page's header";
  project->SetMode(0);
  EXPECT_EQ(Utf8(TextOf(title.get())), "Chart Company");
  EXPECT_EQ(Utf8(TextOf(footer.get())), Utf8(paged)) << "the publisher fills in the page tags per page";
  for (size_t i = 0; i < drawings.size(); ++i)
    EXPECT_EQ(Utf8(TextOf(drawings[i].get())), kinds[i].filled ? "Chart Company" : Utf8(tagged)) << "kind " << kinds[i].kind;
}

TEST_F(PublishTextsTest, TheCoverTitleTakesTheFirstChartsValuesUnlessTheCoverIsLeftOut) {
  struct Case {
    const char* what;
    bool scenario;
    bool excluded;
    const char* expected;
  };
  const Case cases[] = {
      {"a chart", true, false, "Cover of Company"},
      {"no scenario: the tag is filled in without a sub-chart", false, false, "Cover of "},
      {"left out", true, true, "unchanged"},
  };
  for (const Case& c : cases) {
    XPtr<XProject> over = project;
    if (!c.scenario) XCreateProject(&over, &host, false, nullptr);
    job = Job(over.get());
    CPidManager store(job.get());
    CPubDocStructure description(over.get());
    description.SetPidManager(&store);
    description.SetCoverPageTitleRTF(RichText(CString(u"Cover of ") + TagText(aatChart)));
    description.ExcludeItem(kItemCover, c.excluded);
    description.SetPageTitle(kItemCover, u"unchanged");

    Output().SetCoverPageTitle(over.get());

    CString title;
    ASSERT_TRUE(description.GetPageTitle(kItemCover, title)) << c.what;
    EXPECT_EQ(Utf8(title), c.expected) << c.what;
  }
}

// The runner hands the manager a copy: the copy's texts and line widths change, the chart file
// does not.
TEST_F(PublishTextsTest, APublishFillsInTheCopyAndLeavesTheChartFileAlone) {
  CPidManager(job.get()).PutParamLong(1232, 1, -1);  // fixed line widths
  const XPtr<XChSubTitle> title = SubTitle(0, CString(u"Chart ") + TagText(aatChart));
  const std::string input = (folder / "chart.ztx").string();
  ASSERT_EQ(XSaveProjectFile(static_cast<XSaveChoice*>(project.get()), FromUtf8(input).GetString(), eflByExtension, true), 0);
  auto bytes = [&input] {
    std::ifstream file(input, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string before = bytes();
  setenv("TMPDIR", folder.c_str(), 1);
  EXPECT_EQ(DoXPublishWizard(db.get(), project.get(), job.get(), nullptr, 0, 0, true), 1) << (boxes.empty() ? "" : boxes.back());
  unsetenv("TMPDIR");
  EXPECT_EQ(Utf8(TextOf(title.get())), "Chart Company");
  CProjectStyle style(CProjectStyle::M_PROJECT_CODE);
  ASSERT_TRUE(project->GetProjectStyle(style));
  EXPECT_EQ(style.projectCode, 1);
  EXPECT_EQ(bytes(), before);
}

// Mail through the SMTP server whose settings name a user but no password asks for one: it goes
// sealed into the publish's copy alone, and Cancel gives the sending up.
TEST_F(PublishTextsTest, SmtpMailWithoutAStoredPasswordAsksForOneForThisSendingOnly) {
  CSMTPSettingsStrings settings;
  settings.m_server = u"localhost";
  settings.m_userName = u"me";
  CWinApp app(u"PublishTextsTest");
  app.WriteProfileString(u"Options", u"SmtpData", nsPID::EncodeSmtpSettings(settings));
  CPidManager store(job.get());
  store.PutParamLong(pubparam::SendType, 1, -1);
  job->SetSilentMode(false);
  for (const int answer : {IDCANCEL, IDOK}) {
    store.PutParamBool(pubparam::SendByMail, true, -1);
    bool asked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<CMailPwdDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_TRUE(dialog);
      asked = true;
      auto* edit = qobject_cast<QLineEdit*>(dialog->GetDlgItem(CMailPwdDialog::IDC_PASSWORD)->GetSafeHwnd());
      edit->setText(u"s3cret"_qs);
      qobject_cast<QPushButton*>(dialog->GetDlgItem(answer)->GetSafeHwnd())->click();
    });
    Output().AskMailPassword(project.get());
    EXPECT_TRUE(asked) << answer;
    XVariant password, sending;
    const bool stored = project->GetParameterValue(pubparam::MailPassword, -1, password);
    std::string plain;
    EXPECT_EQ(stored && secret::Open(ToUtf8(password.GetText()), plain) && plain == "s3cret", answer == IDOK) << answer;
    EXPECT_TRUE(store.GetParamStringW(pubparam::MailPassword, -1).IsEmpty()) << "the job keeps no password";
    ASSERT_TRUE(project->GetParameterValue(pubparam::SendByMail, -1, sending));
    EXPECT_EQ(sending.GetLong() != 0, answer == IDOK) << answer;
  }
}

}  // namespace
