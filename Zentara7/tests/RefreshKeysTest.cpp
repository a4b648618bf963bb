// The pairing of a target chart's records with the source chart's by the refresh key: equal
// values pair in order, unassigned persons count after the boxes, and a key of another type is
// converted before it is looked up.
#include <gtest/gtest.h>

#include "MergeFixture.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshErrors.h"

namespace {

using mergefixture::CMergeSide;
using Refresh::CRefreshChart;

struct RefreshKeysTest : mergefixture::MergeFixture {
  std::unique_ptr<CRefreshChart> Wrap(CMergeSide& side, LONG key) {
    auto chart = std::make_unique<CRefreshChart>(side.project.get(), side.chart.get(), nullptr,
                                                 side.Scenario().get(), key);
    chart->BuildPositionKeys();
    chart->BuildOrphanKeys();
    return chart;
  }
};

TEST_F(RefreshKeysTest, EqualValuesPairInOrderAndAnExtraDuplicateHasNoCounterpart) {
  XPtr<XChPosition> targets[3] = {one.Box(nullptr, 7), one.Box(nullptr, 7), one.Box(nullptr, 7)};
  XPtr<XChPosition> sources[2] = {two.Box(nullptr, 7), two.Box(nullptr, 7)};
  auto target = Wrap(one, one.key);
  auto source = Wrap(two, two.key);

  for (int i = 0; i < 3; ++i) {
    const LONG occurrence = target->GetPositionOccurrence(targets[i].get());
    EXPECT_EQ(occurrence, i);
    EXPECT_EQ(source->FindPosition(targets[i].get(), occurrence, one.key), i < 2 ? sources[i].get() : nullptr) << i;
  }
}

TEST_F(RefreshKeysTest, AnOrphanCountsAfterTheBoxesWithItsValueAndIsFoundForTheTargetsBox) {
  XPtr<XChPosition> box = one.Box(nullptr, 5);
  XPtr<XChPosition> moved = one.Box(nullptr, 5);
  two.Box(nullptr, 5);
  XPtr<XChPerson> orphan = two.Orphan(5);
  auto target = Wrap(one, one.key);
  auto source = Wrap(two, two.key);
  EXPECT_EQ(source->GetOrphanOccurrence(orphan.get()), 1);

  // The second target box's record left its box in the source: it is found as the orphan, once
  // when erased.
  XPtr<XChPerson> found;
  ASSERT_TRUE(source->FindOrphanForPosition(moved.get(), target->GetPositionOccurrence(moved.get()), one.key, &found,
                                            true));
  EXPECT_EQ(found.get(), orphan.get());
  EXPECT_FALSE(source->FindOrphanForPosition(moved.get(), 1, one.key, nullptr, false));
  EXPECT_FALSE(source->FindOrphanForPosition(box.get(), 0, one.key, nullptr, false));
}

TEST_F(RefreshKeysTest, AKeyOfAnotherTypeIsConvertedToTheChartsKeyType) {
  const LONG textKey = one.Field(u"Code", efsGeneral);
  XPtr<XChPosition> box = one.Box(nullptr, 1);
  one.Set(box.get(), textKey, mergefixture::Text(u"42"));
  XPtr<XChPosition> match = two.Box(nullptr, 42);
  auto source = Wrap(two, two.key);
  EXPECT_EQ(source->FindPosition(box.get(), 0, textKey), match.get());
}

TEST_F(RefreshKeysTest, KeysThatTheMapsCannotHoldAndMapsNotBuiltAreErrors) {
  const LONG picture = one.Field(u"Photo", efsPicture);
  EXPECT_THROW(CRefreshChart(one.project.get(), one.chart.get(), nullptr, one.Scenario().get(), picture),
               Refresh::CRefreshException);
  EXPECT_THROW(CRefreshChart(one.project.get(), one.chart.get(), nullptr, one.Scenario().get(), 9999),
               Refresh::CRefreshException);
  CRefreshChart unbuilt(one.project.get(), one.chart.get(), nullptr, one.Scenario().get(), one.key);
  EXPECT_THROW(unbuilt.FindPosition(one.top.get(), 0, one.key), Refresh::CRefreshException);
}

}  // namespace
