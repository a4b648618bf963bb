// Static objects given a load step are set up in the load order whatever their order in the
// source, and torn down in the reverse order.
#include <gtest/gtest.h>

#include <vector>

#include "objects/properties/LoadOrder.h"

namespace {

std::vector<int>& Steps() {
  static std::vector<int> steps;
  return steps;
}

struct Probe {
  explicit Probe(int step) { Steps().push_back(step); }
};

// In the source against the load order.
Probe g_heap VLX_LOAD_STEP(vlx::load::kDataHeap)(vlx::load::kDataHeap);
Probe g_author VLX_LOAD_STEP(vlx::load::CreatorPriority(-35))(-35);
Probe g_serializer VLX_LOAD_STEP(vlx::load::kSerializerRegistry)(vlx::load::kSerializerRegistry);
Probe g_position VLX_LOAD_STEP(vlx::load::CreatorPriority(-39))(-39);
Probe g_project VLX_LOAD_STEP(vlx::load::CreatorPriority(-48))(-48);

TEST(LoadOrder, StaticObjectsFollowTheLoadOrder) {
  const std::vector<int> expected = {-48, -39, -35, vlx::load::kSerializerRegistry, vlx::load::kDataHeap};
  ASSERT_GE(Steps().size(), expected.size());
  EXPECT_EQ(std::vector<int>(Steps().begin(), Steps().begin() + expected.size()), expected);
}

}  // namespace
