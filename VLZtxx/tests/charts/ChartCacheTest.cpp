// The scenario's chart cache: the chart order read back by serial, and person links kept acyclic.
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChPosition.h"

using namespace chartfixture;
using vlx::CChartCache;

namespace {

class ChartCacheTest : public ChartTest {
protected:
  LONG NewPerson() {
    XPtr<XChPerson> person;
    return scenario->CreatePerson(&person);
  }
  void Link(LONG from, LONG to) {
    const LONGLONG pair = (static_cast<LONGLONG>(from) << 32) | static_cast<ULONG>(to);
    scenario->Cache().SetValueById(CChartCache::kLinkValue, &pair, 0);
  }
  std::vector<std::pair<LONG, LONG>> Links() {
    CRecordingWriter writer;
    scenario->Cache().EnumValues(&writer);
    std::vector<std::pair<LONG, LONG>> links;
    for (const auto& value : writer.values) {
      if (value.id != CChartCache::kLinkValue) continue;
      LONGLONG pair = 0;
      std::memcpy(&pair, value.bytes.data(), sizeof pair);
      links.emplace_back(static_cast<LONG>(pair >> 32), static_cast<LONG>(pair));
    }
    return links;
  }
};

}  // namespace

TEST_F(ChartCacheTest, ReadSerialsRebuildTheWrittenOrder) {
  std::vector<XPtr<vlx::CChart>> charts;
  project->SuspendNotifications();
  for (LONG serial : {3, 5, 7, 9}) {
    charts.push_back(NewChart());
    charts.back()->SetValueById(vlx::CDataTNamed::kKeyValue, &serial, 0);
  }
  project->ResumeNotifications();
  for (LONG serial : {7, 3, 5, 42})  // 42 names no chart and is skipped
    scenario->Cache().SetValueById(CChartCache::kChartValue, &serial, 0);
  std::vector<LONG> serials;
  for (vlx::CChart* chart : scenario->Cache().Charts()) serials.push_back(chart->GetSerial());
  EXPECT_EQ(serials, (std::vector<LONG>{9, 7, 3, 5}));
}

TEST_F(ChartCacheTest, LinksNeverCloseACycle) {
  const LONG a = NewPerson(), b = NewPerson(), c = NewPerson();
  ASSERT_TRUE(a != -1 && b != -1 && c != -1);
  Link(b, a);
  Link(a, b);  // a had no link: b's link goes
  EXPECT_EQ(Links(), (std::vector<std::pair<LONG, LONG>>{{a, b}}));

  Link(b, a);  // replaces nothing of a's: now b -> a, a's link to b is bent away
  Link(a, c);
  Link(a, b);
  EXPECT_EQ(scenario->GetPersonLink(b), c);
  EXPECT_EQ(scenario->GetPersonLink(a), b);

  Link(c, c);
  Link(c, 999);  // no such person
  EXPECT_EQ(scenario->GetPersonLink(c), -1);
  std::vector<LONG> referrers;
  scenario->GetPersonReferrers(b, referrers);
  EXPECT_EQ(referrers, std::vector<LONG>{a});
}

TEST_F(ChartCacheTest, EmptyCacheIsNotWrittenWithItsScenario) {
  CRecordingWriter empty;
  scenario->Enumerate(&empty);
  for (vlx::XObj* child : empty.children)
    EXPECT_NE(XPtr<XDataUnknown>(child)->GetClassId(), vlx::kChartCacheClass);
  NewChart();
  CRecordingWriter filled;
  scenario->Enumerate(&filled);
  ASSERT_FALSE(filled.children.empty());
  EXPECT_EQ(XPtr<XDataUnknown>(filled.children.back())->GetClassId(), vlx::kChartCacheClass);
}
