// What the divide-chart step tells its page about the project, and how it includes and excludes
// the project's elements in the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "ZT5Wizard/CPublishManager.h"
#include "import/manager/CPidManager.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "vlx/XChReports.h"

namespace {

using Listed = std::vector<CPublishDivideChartWA::ListedElement>;

struct PublishDivideChartTest : ImportFixture {
  std::unique_ptr<CPublishManager> job;

  void SetUp() override {
    ImportFixture::SetUp();
    job = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = kTargetViewer;
    info.m_nRunMode = kRunSilent;
    job->SetIPInfo(info);
    job->SetSilentMode(true);
    ASSERT_TRUE(job->Create(project.get()));
  }
  void TearDown() override {
    job.reset();
    ImportFixture::TearDown();
  }
  XPtr<XChProfile> Profile(const WCHAR* name) {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(profile.get())));
    return profile;
  }
  bool Excluded(LONGLONG id) {
    CPidManager store(job.get());
    CPubDocStructure description(project.get());
    description.SetPidManager(&store);
    description.Load();
    return description.IsElemExcluded(id);
  }
};

LONGLONG IdNamed(const Listed& listed, const CString& name) {
  const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& element) { return element.name == name; });
  return found == listed.end() ? -1 : found->id;
}

// A change to a profile's part or tab leaves every profile made of it out of the job; the
// profiles so left out come back for the contents tab to uncheck.
TEST_F(PublishDivideChartTest, ChangingAnElementLeavesOutTheProfilesMadeOfIt) {
  const XPtr<XChProfile> names = Profile(u"Names"), titles = Profile(u"Titles"), card = Profile(u"Card"),
                         badge = Profile(u"Badge");
  card->AddCompositePart(true, names.get());
  card->AddCompositePart(false, titles.get());
  badge->AddCompositePart(false, titles.get());
  CPublishDivideChartWA divide(job.get());
  const Listed profiles = divide.GetProfiles();
  const LONGLONG namesId = IdNamed(profiles, u"Names"), titlesId = IdNamed(profiles, u"Titles"),
                 cardId = IdNamed(profiles, u"Card"), badgeId = IdNamed(profiles, u"Badge");
  ASSERT_EQ(cardId, pubkit::ObjectId(card.get()));
  ASSERT_NE(badgeId, -1);
  for (const LONGLONG id : {namesId, titlesId, cardId, badgeId}) divide.IncludeElement(id, true);

  EXPECT_EQ(divide.IncludeElement(namesId, false), std::vector<LONGLONG>{cardId}) << "the tab's profile";
  ASSERT_TRUE(divide.Save());
  EXPECT_TRUE(Excluded(namesId));
  EXPECT_TRUE(Excluded(cardId));
  EXPECT_FALSE(Excluded(titlesId));
  EXPECT_FALSE(Excluded(badgeId));

  const std::vector<LONGLONG> madeOfTitles = divide.IncludeElement(titlesId, true);
  EXPECT_EQ(std::set<LONGLONG>(madeOfTitles.begin(), madeOfTitles.end()), (std::set<LONGLONG>{cardId, badgeId}));
  ASSERT_TRUE(divide.Save());
  EXPECT_FALSE(Excluded(titlesId));
  EXPECT_TRUE(Excluded(badgeId));
  EXPECT_TRUE(divide.IncludeElement(badgeId, true).empty()) << "no profile is made of the badge";
}

// The lists give the project's own names; the search panel is offered only once there is one.
TEST_F(PublishDivideChartTest, TheListsNameTheProjectsElementsAndOfferTheSearchPanelOnlyWhenThereIsOne) {
  XPtr<XChReport> report;
  project->CreateReport(&report);
  project->ExecuteCommand(XCommand(u"Head count", static_cast<vlx::XObj*>(report.get())));
  XPtr<XChIndex> directory;
  project->CreateIndex(&directory);
  project->ExecuteCommand(XCommand(u"Phone list", static_cast<vlx::XObj*>(directory.get())));
  const LONG field = NewField(u"Room");

  CPublishDivideChartWA divide(job.get());
  EXPECT_EQ(IdNamed(divide.GetReports(), u"Head count"), pubkit::ObjectId(report.get()));
  EXPECT_EQ(IdNamed(divide.GetDirectories(), u"Phone list"), pubkit::ObjectId(directory.get()));
  EXPECT_EQ(IdNamed(divide.GetFieldDefinitions(), u"Room"), field);
  // A sub-chart goes under its name on one line.
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
  project->ExecuteCommand(XCommand(u"Sales\nEast", static_cast<vlx::XObj*>(subChart.get())));
  CPublishDivideChartWA named(job.get());
  EXPECT_EQ(IdNamed(named.GetSubcharts(), u"Sales East"), pubkit::ObjectId(subChart.get()));

  // The search object is there once the built-in directory holds a field.
  XPtr<XChIndex> search;
  ASSERT_FALSE(project->GetFirstBuiltInIndex(&search, false) && search) << "a new project has no search object";
  EXPECT_FALSE(divide.GetSearchItem());
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&search, true) && search);
  XPtr<XChIndexItem> searched;
  ASSERT_TRUE(search->AddItem(&searched, field, nullptr) && searched);
  const auto item = divide.GetSearchItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name, CString(u"Search Panel"));
  EXPECT_EQ(item->id, pubkit::ObjectId(search.get()));
}

}  // namespace
