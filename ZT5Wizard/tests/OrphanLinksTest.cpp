// A chart left with several top boxes keeps who reports to whom below each of them.
#include <gtest/gtest.h>

#include "ChartBoxesFixture.h"
#include "vlx/XData.h"

namespace {

using OrphanLinksTest = ChartBoxesFixture;

TEST_F(OrphanLinksTest, OneTopBoxGivesNoLinks) {
  Below(Below(top.get()).get());
  manager->PrepareOrphansHierarchy();
  EXPECT_EQ(manager->GetOrphanLinkCount(), 0u);
}

TEST_F(OrphanLinksTest, EveryBoxBelowATopBoxIsLinkedToTheBoxAboveIt) {
  XPtr<XChPosition> peer;
  ASSERT_TRUE(top->Insert(0, &peer));
  const XPtr<XChPosition> a = Below(top.get()), b = Below(a.get()), c = Below(peer.get());
  ASSERT_EQ(TopBoxes().size(), 2u);
  manager->PrepareOrphansHierarchy();
  EXPECT_EQ(manager->GetOrphanLinkCount(), 3u);
  // The chart output then takes those branches out of the chart; their persons keep the links.
  const struct {
    XPtr<XChPerson> person, reportsTo;
  } links[] = {{PersonOf(a.get()), PersonOf(top.get())}, {PersonOf(b.get()), PersonOf(a.get())}, {PersonOf(c.get()), PersonOf(peer.get())}};
  for (XChPosition* box : {b.get(), a.get(), c.get()}) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(box)));
  manager->MakeOrphansHierarchy();
  EXPECT_EQ(manager->GetOrphanLinkCount(), 0u) << "the links are written once";
  for (const auto& link : links) {
    XPtr<XChPerson> reportsTo;
    ASSERT_TRUE(link.person->GetReference(&reportsTo) && reportsTo);
    EXPECT_EQ(reportsTo->GetId(), link.reportsTo->GetId());
  }
}

TEST_F(OrphanLinksTest, AMarkedTopBoxKeepsItsBranchOut) {
  XPtr<XChPosition> peer;
  ASSERT_TRUE(top->Insert(0, &peer));
  Below(top.get());
  Below(peer.get());
  dynamic_cast<XObject*>(peer.get())->SetMarks(0x200, true);
  manager->PrepareOrphansHierarchy();
  EXPECT_EQ(manager->GetOrphanLinkCount(), 1u);
}

}  // namespace
