#include "platform/OleDate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <thread>
#include <tuple>
#include <vector>

namespace {

struct DateCase {
  double date;
  COleDateParts parts;
};

TEST(OleDate, ConvertsBothWays) {
  const DateCase cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0}},
      {45352.75, {2024, 3, 1, 18, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0}},  // before the epoch the fraction still counts from midnight
      {60.0, {1900, 2, 28, 0, 0, 0}},
      {2958465.0, {9999, 12, 31, 0, 0, 0}},
      {-657434.0, {100, 1, 1, 0, 0, 0}},
  };
  for (const DateCase& c : cases) {
    COleDateParts parts;
    ASSERT_TRUE(OleDateToParts(c.date, parts)) << c.date;
    EXPECT_EQ(std::tie(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second),
              std::tie(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute, c.parts.second))
        << c.date;
    EXPECT_DOUBLE_EQ(PartsToOleDate(c.parts), c.date);
  }
}

TEST(OleDate, RoundsToTheSecondAndRefusesValuesOutOfRange) {
  COleDateParts parts;
  ASSERT_TRUE(OleDateToParts(1.0 - 0.4 / 86400, parts));  // a fraction of a second before midnight
  EXPECT_EQ(std::make_tuple(parts.day, parts.hour, parts.second), std::make_tuple(31, 0, 0));
  for (double bad : {-657435.0, 2958466.0, double(NAN), double(INFINITY)}) EXPECT_FALSE(OleDateToParts(bad, parts)) << bad;
}

TEST(OleDate, TheSystemClockGivesTheLocalTime) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const double expected = PartsToOleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
  EXPECT_NEAR(CurrentOleDate(), expected, 5.0 / 86400);
}

// The image manager's threads read dates while the user interface may fix the clock.
TEST(OleDate, TheClockCanBeSetWhileOtherThreadsReadIt) {
  std::atomic<bool> stop{false};
  std::atomic<int> odd{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] {
      while (!stop) {
        const double now = CurrentOleDate();
        if (now != 1.0 && now != 2.0 && now < 40000.0) ++odd;
      }
    });
  for (int i = 0; i < 2000; ++i) SetOleDateClock(i % 3 == 0 ? nullptr : i % 3 == 1 ? +[] { return 1.0; } : +[] { return 2.0; });
  stop = true;
  for (auto& reader : readers) reader.join();
  SetOleDateClock(nullptr);
  EXPECT_EQ(odd, 0);
}

}  // namespace
