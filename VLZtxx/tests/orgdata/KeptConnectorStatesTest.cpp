// The states a box keeps for its connectors answer as a table of all seven would, whichever
// connectors come to differ and in what order, and no block is held while none differs.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>

#include "orgdata/boxes/KeptConnectorStates.h"

namespace {

using vlx::CConnectorState;
using vlx::CKeptConnectorStates;

TEST(KeptConnectorStatesTest, AgreesWithAFullTableThroughMixedSets) {
  std::mt19937 random(11);
  CKeptConnectorStates kept;
  std::array<CConnectorState, CKeptConnectorStates::kConnectors> table{};
  bool anyDiffered = false;
  for (int step = 0; step < 3000; ++step) {
    const LONG id = static_cast<LONG>(random() % CKeptConnectorStates::kConnectors);
    CConnectorState state;  // a new connector's state half the time
    if (random() % 2) state = {static_cast<DWORD>(random() % 4), static_cast<LONG>(random() % 3)};
    kept.Set(id, state);
    table[id] = state;
    anyDiffered = anyDiffered || !(state == CConnectorState());
    if (step % 500 == 499) kept.Clear(), table = {}, anyDiffered = false;
    ASSERT_EQ(bool(kept), anyDiffered) << step;
    for (LONG at = 0; at < CKeptConnectorStates::kConnectors; ++at) ASSERT_EQ(kept.Get(at), table[at]) << step;
  }
}

TEST(KeptConnectorStatesTest, KeepsNothingForNewStatesOrIdsBeyondABoxsConnectors) {
  CKeptConnectorStates kept;
  kept.Set(3, CConnectorState());
  EXPECT_FALSE(kept);
  const CConnectorState hidden{3, 0};
  for (LONG id : {-1L, 7L, 256L}) kept.Set(id, hidden);
  EXPECT_FALSE(kept);
  kept.Set(6, hidden);
  CKeptConnectorStates moved = std::move(kept);
  EXPECT_FALSE(kept);
  EXPECT_EQ(moved.Get(6), hidden);
  EXPECT_EQ(moved.Get(256), CConnectorState());
}

}  // namespace
