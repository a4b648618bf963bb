// A publish job's target: made by Create for the job's kind, naming the job's stored settings,
// with its options table, defaults and texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>

#include "ImportFixture.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ResModule.h"
#include "vlx/XChart.h"

namespace {

struct PublishTargetsTest : ImportFixture {
  std::unique_ptr<CPublishManager> Job(int kind) {
    auto manager = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = static_cast<EIPTarget>(kind);
    manager->SetIPInfo(info);
    EXPECT_TRUE(manager->Create(project.get()));
    return manager;
  }
  static std::set<int32_t> OptionIds(IPbTarget& target) {
    std::set<int32_t> ids;
    for (const PublishOption* option = target.GetOptions(); option->id != -1; ++option) ids.insert(option->id);
    return ids;
  }
};

TEST_F(PublishTargetsTest, EachKindGetsItsTargetAndItsSettingsName) {
  struct Case {
    int kind;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* title;
    int32_t switchedOn;
    int32_t switchedOff;
  };
  const Case cases[] = {
      {2, u"Print", u"", u"Printer Publishing Wizard", 1187, 1114},
      {3, u"Word", u"doc", u"Word Publishing Wizard", 1047, 1232},
      {4, u"PowerPoint", u"ppt", u"PowerPoint Publishing Wizard", 1068, 1114},
      {5, u"Glimmet", u"glx", u"Zentara Plug-in Publishing Wizard", 1132, 1151},
      {7, u"HTML", u"html", u"HTML Publishing Wizard", 1253, 1055},
      {8, u"PDF", u"pdf", u"PDF Publishing Wizard", 1116, 1115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto job = Job(c.kind);
    IPbTarget* target = job->GetPbTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetTargetId(0), c.kind);
    EXPECT_EQ(job->GetTargetName(), CString(c.name));
    CString adapter;
    EXPECT_EQ(CString(job->GetDbAdapter(adapter)), CString(c.name)) << "the job's settings are kept under the name";
    CString text;
    target->GetFileExtension(text);
    EXPECT_EQ(text, CString(c.extension));
    target->GetWizardTitle(text);
    EXPECT_EQ(text, CString(c.title));
    target->GetOptionsPrompt(text);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(target->GetOptionDefault(c.switchedOn), 1);
    EXPECT_EQ(target->GetOptionDefault(c.switchedOff), 0);
  }
  auto none = Job(6);
  EXPECT_EQ(none->GetPbTarget(), nullptr);
  EXPECT_TRUE(none->GetTargetName().IsEmpty());
}

TEST_F(PublishTargetsTest, EveryTableHangsItsRowsUnderEarlierRowsAndEndsWithItsPage) {
  const std::pair<int, const char16_t*> pages[] = {{2, u"OptionsPRN.htm"}, {3, u"OptionsWD.htm"}, {4, u"OptionsPP.htm"},
                                                   {5, u"OptionsGV.htm"},  {7, u"OptionsHTML.htm"}, {8, u"OptionsPDF.htm"}};
  for (const auto& [kind, page] : pages) {
    SCOPED_TRACE(kind);
    auto job = Job(kind);
    std::set<int32_t> seen;
    const PublishOption* option = job->GetPbTarget()->GetOptions();
    for (; option->id != -1; ++option) {
      EXPECT_TRUE(option->parent == -1 || seen.count(option->parent)) << option->id;
      EXPECT_EQ(option->kind == kOptionChoice, option->id >= 10000) << option->id;
      CString label;
      EXPECT_TRUE(AfxLoadString(static_cast<UINT>(option->label), label)) << option->id;
      seen.insert(option->id);
    }
    EXPECT_EQ(CString(option->help), CString(page));
  }
}

TEST_F(PublishTargetsTest, FontEmbeddingIsOfferedOnlyToAnEnglishSpeakingUser) {
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  auto german = Job(8);
  EXPECT_FALSE(OptionIds(*german->GetPbTarget()).count(1111));
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_FALSE(OptionIds(*german->GetPbTarget()).count(1111)) << "the table is built once";
  auto english = Job(8);
  EXPECT_TRUE(OptionIds(*english->GetPbTarget()).count(1111));
  unsetenv("LC_ALL");
}

TEST_F(PublishTargetsTest, AJobKeepsItsSubChartSilenceAndPublishingData) {
  auto job = Job(8);
  EXPECT_EQ(job->GetCurrentSubchart(), -1);
  EXPECT_FALSE(job->IsSilentMode());
  job->SetSilentMode(true);
  EXPECT_TRUE(job->IsSilentMode());
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  ASSERT_TRUE(subChart);
  job->SetCurrentSubchart(subChart.get());
  EXPECT_EQ(job->GetCurrentSubchart(), subChart->GetKey64());
  job->SetCurrentSubchart(nullptr);
  EXPECT_EQ(job->GetCurrentSubchart(), -1);
  CDataInterfaceHolder& first = job->GetDataInterface();
  EXPECT_EQ(&job->GetDataInterface(), &first) << "made once";
}

}  // namespace
