// An import whose dotted-line field the refresh does not map: the target's dotted-line rings are
// cleared and linked again as the source's rings are.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RefreshFixture.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

struct RefreshDottedLinesTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben"),
                    cy = one.Box(ada.get(), 3, u"Cy"), dan = one.Box(ben.get(), 4, u"Dan");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), ben2 = two.Box(ada2.get(), 2, u"Ben"),
                    cy2 = two.Box(ada2.get(), 3, u"Cy"), dan2 = two.Box(ben2.get(), 4, u"Dan");

  RefreshDottedLinesTest() {
    MakeRefreshable(one.key, {{one.note, two.note}});
    XVariant unmapped;
    unmapped.SetTag5(two.note + 1000);
    one.project->SetParameterValue(1204, 6, unmapped);
  }
  static void Ring(XProject* project, XChPosition* first, std::initializer_list<XChPosition*> others) {
    XPtr<CStdListIterator> members(new CStdListIterator);
    for (XChPosition* box : others) members->emplace_back(box);
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(XCommand(kAddMembersCode, static_cast<vlx::XObj*>(static_cast<XIterator*>(members.get())),
                                     static_cast<vlx::XObj*>(first)));
    project->EndUpdate(0, false);
  }
  // The key values of the box's ring, from the box round to it; the box alone when it has none.
  static std::set<double> RingOf(XChPosition* box, LONG key) {
    std::set<double> ring{mergefixture::MergeFixture::KeyOf(box, key)};
    XPtr<XChPosition> at(box);
    for (XPtr<XChPosition> next, link; at->GetNextDotted(&next, &link) && next && next.get() != box; at = next)
      if (!ring.insert(mergefixture::MergeFixture::KeyOf(next.get(), key)).second) break;
    return ring;
  }
  void Refresh() {
    Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    target.BuildPositionKeys();
    one.project->BeginUpdate(0, 0, true);
    target.UpdateDottedLines(source);
    one.project->EndUpdate(0, false);
  }
};

TEST_F(RefreshDottedLinesTest, TheTargetLosesItsOwnRingsAndTakesTheSourcesRings) {
  Ring(two.project.get(), ada2.get(), {cy2.get(), dan2.get()});
  ASSERT_EQ(RingOf(ada2.get(), two.key), (std::set<double>{1, 3, 4}));
  Ring(one.project.get(), ben.get(), {cy.get()});
  Refresh();
  EXPECT_EQ(RingOf(ada.get(), one.key), (std::set<double>{1, 3, 4}));
  EXPECT_EQ(RingOf(dan.get(), one.key), (std::set<double>{1, 3, 4}));
  EXPECT_EQ(RingOf(ben.get(), one.key), (std::set<double>{2}));
}

}  // namespace
