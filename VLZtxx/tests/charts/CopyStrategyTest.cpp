// The copy strategies on real charts: a branch made anew in another hierarchy, a chart copied
// into a new project, a selection copy with its auxiliary lines, and the project-date guard.
#include <set>

#include "VLZtxx/CopyExports.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/copies/CBranchCopy.h"
#include "VLZtxx/CAutoProjectDate.h"
#include "copy/CCopyChart.h"
#include "orgdata/tree/CHierarchy.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/CopyFixtures.h"
#include "tests/fixtures/FileFixtures.h"

using chartfixture::ChartBoxesTest;
using copyfixtures::CPicked;
using copyfixtures::Holds;
using filefixtures::CTrace;

namespace {

class CopyStrategyTest : public ChartBoxesTest {
protected:
  static std::set<LONG> ChildIds(vlx::CDataUnknown* box) {
    std::set<LONG> ids;
    XPtr<XIterator> children;
    box->GetSubObjects(vlx::kPositionClass, &children);
    for (XPtr<vlx::XObj> child; children && children->GetNext(&child) && child;)
      ids.insert(XPtr<XChPosition>(child.get())->GetId());
    return ids;
  }
  XPtr<XChSubChart> Main() {
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    return main;
  }
};

}  // namespace

TEST_F(CopyStrategyTest, BranchCopyRecreatesRecordsAndBoxesWithTheSourceIds) {
  const XPtr<vlx::CPosition> head = Box(top), left = Box(head), right = Box(head), below = Box(left);
  XPtr<XChHierarchy> elsewhere;
  scenario->CreateHierarchy(&elsewhere);
  const XPtr<vlx::CChart> target = NewChart(elsewhere);
  XPtr<XChSubChart> targetMain;
  ASSERT_TRUE(target && target->GetMainSubChart(&targetMain) && targetMain);
  vlx::CPosition* const targetTop = targetMain->GetTopBox();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    vlx::CBranchCopy(static_cast<XChPosition*>(targetTop)).CopyBranch(head, true, false);
  }
  for (const auto& box : {head, left, right, below}) EXPECT_TRUE(elsewhere->GetRecord(box->GetKey(), nullptr)) << box->GetKey();
  EXPECT_EQ(ChildIds(targetTop), std::set<LONG>{head->GetKey()});
  XPtr<XDataUnknown> copiedHead, copiedLeft;
  ASSERT_TRUE(targetTop->GetSubObject(vlx::kPositionClass, head->GetKey(), &copiedHead) && copiedHead);
  auto* headData = dynamic_cast<vlx::CDataUnknown*>(copiedHead.get());
  EXPECT_EQ(ChildIds(headData), (std::set<LONG>{left->GetKey(), right->GetKey()}));
  ASSERT_TRUE(headData->GetSubObject(vlx::kPositionClass, left->GetKey(), &copiedLeft) && copiedLeft);
  EXPECT_EQ(ChildIds(dynamic_cast<vlx::CDataUnknown*>(copiedLeft.get())), std::set<LONG>{below->GetKey()});
}

TEST_F(CopyStrategyTest, ChartCopyKeepsIdsAndTakesOnlyItsContext) {
  const XPtr<vlx::CPosition> box = Box(top);
  XPtr<XChPerson> person;
  scenario->CreatePerson(&person);
  const XPtr<vlx::CChart> otherChart = NewChart();
  XPtr<XProject> copy;
  {
    vlx::CCopyChart storage(project);
    storage.AddObject(static_cast<XChart*>(chart.get()));
    storage.AddObject(person.get());  // not a chart nor a project-wide list: left out
    ASSERT_EQ(storage.CopyTo(&copy), 0);
  }
  ASSERT_TRUE(copy);
  const std::string trace = CTrace::Of(copy.get()), source = CTrace::Of(static_cast<XProject*>(project.get()));
  EXPECT_TRUE(Holds(trace, vlx::kChartClass, chart->GetKey()));
  EXPECT_TRUE(Holds(trace, vlx::kPositionClass, box->GetKey()));
  EXPECT_FALSE(Holds(trace, vlx::kChartClass, otherChart->GetKey()));
  EXPECT_FALSE(Holds(trace, vlx::kPersonClass, person->GetId()));
  // The chart's level designs receive the source's values: none is made beside them.
  const auto designs = [](const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find("(-15:"); at != std::string::npos; at = text.find("(-15:", at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(designs(trace), designs(source) / 2);  // the source has two charts
}

TEST_F(CopyStrategyTest, SelectionCopyTakesAnAuxiliaryLineOnlyWithBothEnds) {
  const XPtr<vlx::CPosition> from = Box(top), to = Box(top);
  XPtr<XChAuxLine> line;
  ASSERT_TRUE(chart->CreateAuxLine(&line) && line);
  const LONG lineId = XPtr<XDataUnknown>(line.get())->GetKey();
  {
    XPtr<XDataUnknown> connection;
    ASSERT_TRUE(dynamic_cast<vlx::CHierarchy*>(hierarchy.get())->FindRelated(vlx::kAuxLineFormatClass, lineId, &connection));
    ASSERT_TRUE(connection);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const LONG ends[2] = {from->GetKey(), to->GetKey()};
    dynamic_cast<vlx::CDataUnknown*>(connection.get())->SetValueById(vlx::CAuxFmt::kStartRecordValue, &ends[0], 0);
    dynamic_cast<vlx::CDataUnknown*>(connection.get())->SetValueById(vlx::CAuxFmt::kEndRecordValue, &ends[1], 0);
  }
  for (const bool both : {false, true}) {
    SCOPED_TRACE(both);
    XPtr<CPicked> picked(new CPicked(Main()));
    picked->Add(static_cast<XChPosition*>(from.get()));
    if (both) picked->Add(static_cast<XChPosition*>(to.get()));
    picked->Add(line.get());
    XPtr<XProject> copy;
    ASSERT_EQ(XCopySelection(&copy, picked), 0);
    ASSERT_TRUE(copy);
    const std::string trace = CTrace::Of(copy.get());
    EXPECT_EQ(Holds(trace, vlx::kAuxLineClass, lineId), both);
    EXPECT_EQ(picked->ignored, both ? 0 : 1);
    EXPECT_TRUE(Holds(trace, vlx::kHierarchyClass, XPtr<XDataUnknown>(hierarchy.get())->GetKey()));
    EXPECT_TRUE(Holds(trace, vlx::kScenarioClass, scenario->GetKey()));
    // Boxes made later in the copy take ids beyond every copied one.
    auto* made = dynamic_cast<vlx::CProject*>(copy.get());
    EXPECT_GT(made->NextKey(vlx::kPositionClass), std::max(from->GetKey(), to->GetKey()));
  }
}

TEST_F(CopyStrategyTest, NestedDateGuardsRestoreInReverseOrder) {
  double original = 0, seen = 0;
  project->GetProjectDate(2, &original);
  {
    CAutoProjectDate outer(Main(), 2, 100.0);
    project->GetProjectDate(2, &seen);
    EXPECT_EQ(seen, 100.0);
    {
      CAutoProjectDate inner(Main(), 2, 200.0);
      project->GetProjectDate(2, &seen);
      EXPECT_EQ(seen, 200.0);
    }
    project->GetProjectDate(2, &seen);
    EXPECT_EQ(seen, 100.0);
    CAutoProjectDate none(Main(), 7, 300.0);  // no such date: the guard stays empty
    project->GetProjectDate(2, &seen);
    EXPECT_EQ(seen, 100.0);
  }
  project->GetProjectDate(2, &seen);
  EXPECT_EQ(seen, original);
}
