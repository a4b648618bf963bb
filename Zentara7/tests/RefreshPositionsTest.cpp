// The position pass over a source chart in which one person was renamed, one moved under another
// manager and one added: the target follows, logs each change, and a second pass finds nothing.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"

namespace {

using mergefixture::TextOf;

struct RefreshPositionsTest : refreshfixture::RefreshFixture {
  // Ada heads Ben and Cy in the target; in the source Ben is renamed, Cy reports to Ben and Dee
  // is new under Ada.
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben"),
                    cy = one.Box(ada.get(), 3, u"Cy");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), ben2 = two.Box(ada2.get(), 2, u"Benjamin"),
                    cy2 = two.Box(ben2.get(), 3, u"Cy"), dee2 = two.Box(ada2.get(), 4, u"Dee");

  RefreshPositionsTest() { MakeRefreshable(one.key, {{one.note, two.note}}); }

  std::vector<std::string> Pass(Refresh::CRefreshImpl& refresh) {
    Refresh::CRefreshLog passLog(FromUtf8((folder / ("pass" + std::to_string(++passes) + ".ztx")).string()));
    refresh.SetLog(&passLog);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    target.BuildPositionKeys();
    target.BuildOrphanKeys();
    source.BuildOrphanKeys();
    one.project->BeginUpdate(0, 0, true);
    target.UpdatePositions(source);
    one.project->EndUpdate(0, false);
    return LogLines(passLog);
  }
  static XPtr<XChPosition> ManagerOf(XChPosition* box) {
    XPtr<XChPosition> manager;
    box->GetSuperior(&manager);
    return manager;
  }
  int passes = 0;
};

TEST_F(RefreshPositionsTest, TheTargetTakesTheRenamedTheMovedAndTheNewRecordAndASecondPassFindsNothing) {
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  const std::vector<std::string> first = Pass(refresh);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "In position with id <2.00> field <Note> was changed. Old value: <Ben>. New value: <Benjamin>.",
                       "Position with id <3.00> was assigned to position with id <2.00>.",
                       "Position with id <4.00> was added.",
                   }));
  EXPECT_EQ(ManagerOf(cy.get()).get(), ben.get());
  const LONG children = ada->GetChildCount(nullptr);
  ASSERT_EQ(children, 2);
  XPtr<XChPosition> added;
  ada->GetChild(1, &added);
  XPtr<XChField> note;
  ASSERT_TRUE(added && added->GetField(one.note, &note) && note);
  EXPECT_EQ(TextOf(note.get()), u"Dee");
  EXPECT_TRUE(mergefixture::MergeFixture::KeyOf(added.get(), one.key) == 4);
  EXPECT_TRUE(MergeCharts::PersonShownIn(added.get()));

  EXPECT_EQ(Pass(refresh), std::vector<std::string>{});
}

TEST_F(RefreshPositionsTest, WithoutTheHierarchyRefreshAMovedBoxStaysButTakesItsValues) {
  XVariant off;
  off.SetTag4(0);
  one.project->SetParameterValue(1204, 1, off);
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  const std::vector<std::string> lines = Pass(refresh);
  EXPECT_EQ(ManagerOf(cy.get()).get(), ada.get());
  EXPECT_EQ(lines.size(), 2U);
}

}  // namespace
