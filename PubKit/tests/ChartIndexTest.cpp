// The index's stored settings and the user's changes to single entries.
#include <gtest/gtest.h>

#include "MemoryPidStore.h"
#include "PubKit/CChartIndex.h"
#include "PubKit/PubParams.h"

namespace {

using Bytes = CMemoryPidStore::Bytes;

// Sorted by no field, reversed; an office entry (scenario 1, office 2) excluded with the custom
// text "x"; a record entry (scenario 1, hierarchy 3, record 4) with no change but an empty text.
const Bytes kIndexBlock = {0xFF, 0xFF, 0xFF, 0xFF, 1,          // sort field -1, reversed
                           2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,  // kind 2, office 2, scenario 1
                           1, 1, 'x', 0, 0, 0,                  // excluded, custom text "x"
                           3, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0,  // kind 3, record 4, hierarchy 3
                           0, 0, 0, 0};

TEST(ChartIndex, TheBlockOfEntryChangesRoundTripsByteExact) {
  CMemoryPidStore store;
  store.blocks[{pubparam::IndexBlock, -1}] = kIndexBlock;
  store.texts[{pubparam::IndexLevelFilter, -1}] = u"2";
  store.texts[{pubparam::DownOverOrder, -1}] = u"0";
  CChartIndex index(nullptr);
  index.Load(&store);
  EXPECT_TRUE(index.IsSortReversed());
  EXPECT_EQ(index.GetLevelFilter(), 2);
  EXPECT_FALSE(index.IsOrderThenDown());

  CMemoryPidStore saved;
  index.Save(&saved);
  EXPECT_EQ((saved.blocks[{pubparam::IndexBlock, -1}]), kIndexBlock);
  EXPECT_EQ((saved.texts[{pubparam::IndexLevelFilter, -1}]), u"2");
  EXPECT_EQ((saved.texts[{pubparam::DownOverOrder, -1}]), u"0");
}

TEST(ChartIndex, ACutBlockKeepsTheWholeEntriesBeforeTheCut) {
  CMemoryPidStore store;
  for (size_t cut = 0; cut <= kIndexBlock.size(); ++cut) {
    store.blocks[{pubparam::IndexBlock, -1}] = Bytes(kIndexBlock.begin(), kIndexBlock.begin() + cut);
    CChartIndex index(nullptr);
    index.Load(&store);
    CMemoryPidStore saved;
    index.Save(&saved);
    const Bytes& written = saved.blocks[{pubparam::IndexBlock, -1}];
    const size_t kept = cut == kIndexBlock.size() ? kIndexBlock.size() : cut >= 23 ? 23 : 5;
    EXPECT_EQ(written.size(), kept) << cut;
  }
}

TEST(ChartIndex, KeysOrderByTheirBytesInMemoryOrder) {
  using Key = CChartIndex::ItemKey;
  // 0x100 is stored 00 01 00 00: it sorts before 2 (02 00 00 00).
  EXPECT_TRUE((Key{0x100, 0, -1, 1} < Key{2, 0, -1, 1}));
  EXPECT_TRUE((Key{1, 1, -1, 1} < Key{1, 2, -1, 1}));
  EXPECT_FALSE((Key{1, 2, -1, 1} < Key{1, 2, -1, 1}));
}

}  // namespace
