// The small operations the import and publish managers lean on: the older-job checks and
// defaults, the binary parameter mirror, and the import's steps over persons and boxes.
#include <pthread.h>

#include "ImportFixture.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "publish/CShortcutConverter.h"
#include "ZT5Wizard/CWizardManager.h"
#include "publish/ImportChartSteps.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

struct CNoConversion : CShortcutConverter {
  using CShortcutConverter::CShortcutConverter;
  void Convert() override {}
};

struct WizardSupportTest : ImportFixture {
  // The box the first chart's boxes hang under.
  XPtr<XChPosition> Root() {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    XPtr<XChSubChart> subChart;
    if (!charts || !charts->GetNext(&first) || !dynamic_cast<XChart*>(first.get())->GetMainSubChart2(&subChart) ||
        !subChart)
      return {};
    XPtr<XChPosition> root;
    subChart->ForEachBox([](XChPosition* box, void* out) {
      auto& found = *static_cast<XPtr<XChPosition>*>(out);
      if (!found) found = box;
    }, &root, false, false);
    return root;
  }
};

TEST_F(WizardSupportTest, OnlyAJobWithoutSettingsAndSourceNeedsConverting) {
  const struct {
    const WCHAR* settings;
    const WCHAR* source;
    bool needs;
  } cases[] = {{u"", u"", true}, {u"saved", u"", false}, {u"", u"input.xlsx", false}, {u"saved", u"input.xlsx", false}};
  for (const auto& c : cases) {
    CWizardManager manager(db.get());
    manager.PutParamStringW(1159, c.settings, -1);
    manager.PutParamStringW(1181, c.source, -1);
    EXPECT_EQ(CNoConversion(&manager).NeedsConversion(), c.needs) << Narrow(c.settings) << "|" << Narrow(c.source);
  }
}

TEST_F(WizardSupportTest, TheOlderLayoutsSettingsAreEmptied) {
  CWizardManager manager(db.get());
  const BYTE bytes[] = {1, 2, 3};
  manager.PutParamBinary(1153, sizeof bytes, bytes, -1);
  manager.PutParamStringW(1015, u"older", 0);
  CNoConversion converter(&manager);
  converter.ClearBinarySetting();
  converter.ClearTextSetting();
  EXPECT_EQ(manager.GetParamBinary(1153, 0, nullptr, -1), 0);
  EXPECT_TRUE(manager.GetParamStringW(1015, 0).IsEmpty());
}

TEST_F(WizardSupportTest, TheDefaultFontOffersNeitherAlignmentNorWrapping) {
  XPtr<XProperty> font;
  XCreateProp(&font, XP_TEXT);
  CShortcutConverter::SetDefaultFont(font.get());
  const auto& style = dynamic_cast<CTextStyle&>(*font);
  EXPECT_EQ(font->GetMembers(), 0x3FF);
  EXPECT_EQ(font->AllMembers & 0x300, 0);
  EXPECT_EQ(std::u16string(style.font.lfFaceName), u"Arial");
  EXPECT_EQ(style.font.lfHeight, 24);
  EXPECT_EQ(style.font.lfWeight, 400);
  EXPECT_EQ(style.align, 0x1E);
  EXPECT_EQ(style.wordWrap, 0);
  EXPECT_EQ(style.color, COLORREF(0));
}

TEST_F(WizardSupportTest, TheContentsAndIndexPagesGetTheirDefaultTitlesAndTheCoverKeepsItsOwn) {
  CWizardManager manager(db.get());
  manager.PutParamStringW(pubparam::IndexTitle, u"Older index", -1);
  manager.PutParamStringW(pubparam::ContentsTitle, u"Older contents", -1);
  manager.PutParamStringW(pubparam::CoverPageText, u"Our cover", -1);
  CNoConversion(&manager).SetDefaultPageTitles();
  EXPECT_EQ(manager.GetParamStringW(pubparam::ContentsTitle, -1), CString(u"Contents"));
  EXPECT_EQ(manager.GetParamStringW(pubparam::IndexTitle, -1), CString(u"Index"));
  EXPECT_EQ(manager.GetParamStringW(pubparam::CoverPageText, -1), CString(u"Our cover"));
}

TEST_F(WizardSupportTest, OnlyBinaryValuesAreMirroredIntoTheProject) {
  XVariant bytes, text;
  const BYTE data[] = {7, 8};
  bytes.SetBytes(sizeof data, data);
  text.SetString(u"not binary");
  project->PutBinaryParam(1300, &bytes, 2);
  project->PutBinaryParam(1301, &text, 2);
  project->PutBinaryParam(1302, nullptr, 2);
  XVariant kept;
  EXPECT_TRUE(project->GetParameterValue(1300, 2, kept));
  EXPECT_EQ(kept.Tag(), XVariant::kBytes);
  EXPECT_FALSE(project->GetParameterValue(1301, 2, kept));
  EXPECT_FALSE(project->GetParameterValue(1302, 2, kept));
}

TEST_F(WizardSupportTest, PersonsThatNoBoxShowsAreUnplacedAndLoseTheirLinkPrefixes) {
  const LONG mail = NewField(u"Mail");
  XPtr<XChPosition> root = Root(), box;
  ASSERT_TRUE(root && root->Insert(2, &box) && box);
  XPtr<XChOffice> shownOffice;
  XPtr<XChPerson> shown;
  ASSERT_TRUE(box->GetOffice(&shownOffice) && shownOffice && shownOffice->GetPerson(&shown) && shown);
  const std::vector<std::pair<const WCHAR*, std::u16string>> values = {
      {u"<E-mail>: ann@example.org", u"ann@example.org"}, {u"<Link>:", u""}, {u"plain", u"plain"}};
  std::vector<XPtr<XChPerson>> unplaced;
  for (const auto& [value, stripped] : values) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    scenario->CreateOffice(&office);
    office->GetPerson(&person);
    XPtr<XChFieldVal> field;
    ASSERT_TRUE(person->GetFieldVal(mail, &field) && field);
    project->ExecuteCommand(XCommand(value, field.get()));
    unplaced.push_back(person);
  }
  EXPECT_TRUE(importsteps::IsUnplacedPerson(nullptr));
  EXPECT_FALSE(importsteps::IsUnplacedPerson(shown.get()));
  for (const XPtr<XChPerson>& person : unplaced) EXPECT_TRUE(importsteps::IsUnplacedPerson(person.get()));
  std::vector<std::u16string> handed;
  importsteps::StripSpecialColumnLinks(project.get(), {mail}, [&handed](const CString& text, XChFieldVal*) {
    handed.push_back(text.str());
  });
  std::vector<std::u16string> expected;
  for (const auto& [value, stripped] : values) expected.push_back(stripped);
  EXPECT_EQ(handed, expected);
}

// Runs the call on a thread with a small stack, as a host's worker thread may have.
template <class Fn>
void OnSmallStack(Fn fn, size_t bytes = 512 * 1024) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, [](void* call) -> void* { return (*static_cast<Fn*>(call))(), nullptr; }, &fn), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(WizardSupportTest, ASubtreeCountTakesAnyDepth) {
  constexpr int kDepth = 100000;
  std::vector<XPtr<XChPosition>> chain;
  XPtr<XChPosition> root = Root(), top;
  ASSERT_TRUE(root && root->Insert(2, &top) && top);
  chain.push_back(top);
  project->BeginUpdate(0, 0, false);
  for (int i = 1; i < kDepth; ++i) {
    XPtr<XChPosition> made;
    ASSERT_TRUE(chain.back()->Insert(2, &made) && made) << i;
    chain.push_back(made);
  }
  project->EndUpdate(0, false);
  EXPECT_EQ(importsteps::CountSubtreeBoxes(chain.back().get()), 1);
  int counted = 0;
  OnSmallStack([&] { counted = importsteps::CountSubtreeBoxes(top.get()); });
  EXPECT_EQ(counted, kDepth);
}

TEST_F(WizardSupportTest, AProjectWithoutChartsReadsNoTemplate) {
  XPtr<XProject> empty;
  XCreateProject(&empty, &host, false, nullptr);
  importsteps::ApplyTemplateToFirstChart(empty.get(), u"/nonexistent/template.ztxt");
  importsteps::ApplyTemplateToFirstChart(nullptr, u"/nonexistent/template.ztxt");
  EXPECT_EQ(SelectPublishSource(nullptr, nullptr, nullptr), 0);
}

}  // namespace
