#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "layout/PassRecord.h"

using nsLayout::CPassRecord;

namespace {

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

}  // namespace

// Calls, whole numbers and reals come back bit for bit, those kept in half units and those kept
// as they are, and the nodes and pieces calls name (none among them), across the record's blocks
// and after a second reading.
TEST(PassRecord, ReadsBackWhatItWasGiven) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> reals = {0.0,         -0.0,       1.0 / 144.0, -7.0 / 288.0, 1.0 / 3.0, 1e300,
                                     -1e-300,     inf,        -inf,        std::numeric_limits<double>::quiet_NaN(),
                                     1.5e9 / 288, -2e12 / 288, 0.1};
  const std::vector<int32_t> ints = {0, -1, 1, 127, 128, -129, INT32_MAX, INT32_MIN};
  const std::vector<int64_t> longs = {0, -1, INT64_MAX, INT64_MIN, int64_t{1} << 40};
  CPassRecord record;
  constexpr int kCalls = 3000;  // more bytes than one block holds
  for (int round = 0; round < 2; ++round) {
    record.Clear();
    for (int i = 0; i < kCalls; ++i) {
      const int32_t target = i % 2 ? INT32_MAX - i : i - 1;
      record.Put(CPassRecord::kSegment, target, {ints[size_t(i) % ints.size()], -i});
      record.PutLong(longs[size_t(i) % longs.size()]);
      record.PutReals({reals[size_t(i) % reals.size()], i / 288.0});
      record.Put(CPassRecord::kNewSegment, i, {i % 3 ? i + 1 : -1, 2});
      record.Put(CPassRecord::kLineCond, target, {i % 2 ? -1 : i / 2, i % 5 ? target - 1 : -1});
    }
    for (int reading = 0; reading < 2; ++reading) {
      record.Rewind();
      CPassRecord::EOp op;
      int32_t target = 0;
      for (int i = 0; i < kCalls; ++i) {
        ASSERT_TRUE(record.Next(op, target)) << i;
        EXPECT_EQ(op, CPassRecord::kSegment);
        EXPECT_EQ(target, i % 2 ? INT32_MAX - i : i - 1);
        EXPECT_EQ(record.Int(), ints[size_t(i) % ints.size()]);
        EXPECT_EQ(record.Int(), -i);
        EXPECT_EQ(record.Long(), longs[size_t(i) % longs.size()]);
        EXPECT_EQ(Bits(record.Real()), Bits(reals[size_t(i) % reals.size()])) << i;
        EXPECT_EQ(Bits(record.Real()), Bits(i / 288.0)) << i;
        ASSERT_TRUE(record.Next(op, target));
        EXPECT_EQ(op, CPassRecord::kNewSegment);
        EXPECT_EQ(target, i);
        EXPECT_EQ(record.Int(), i % 3 ? i + 1 : -1);
        EXPECT_EQ(record.Int(), 2);
        ASSERT_TRUE(record.Next(op, target));
        EXPECT_EQ(op, CPassRecord::kLineCond);
        EXPECT_EQ(target, i % 2 ? INT32_MAX - i : i - 1);
        EXPECT_EQ(record.Int(), i % 2 ? -1 : i / 2);
        EXPECT_EQ(record.Int(), i % 5 ? target - 1 : -1);
      }
      EXPECT_FALSE(record.Next(op, target));
    }
  }
}
