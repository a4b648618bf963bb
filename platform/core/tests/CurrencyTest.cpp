#include "platform/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Currency, RoundsToTenThousandthsHalfToEven) {
  struct Case {
    double value;
    CY expected;
  } cases[] = {
      {12.3456, 123456}, {-12.3456, -123456}, {0.00005, 0},       {0.00025, 2},
      {-0.00025, -2},    {2.00005, 20000},     {1.00005, 10001},   {1.5, 15000},
      {0.0, 0},          {1e14, 1000000000000000000LL},
      // Past 2^53 ten-thousandths the scaling must not round the amount itself.
      {562949953421312.25, 5629499534213122500LL}, {-281474976710656.75, -2814749767106567500LL},
  };
  for (const Case& c : cases) {
    CY out = -1;
    ASSERT_TRUE(CurrencyFromDouble(c.value, out)) << c.value;
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

TEST(Currency, OutOfRangeFailsAndNeverGivesTheMostNegativeValue) {
  const double bad[] = {1e16, -1e16, -922337203685477.5808, 922337203685477.6,
                        std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()};
  for (double v : bad) {
    CY out = 42;
    EXPECT_FALSE(CurrencyFromDouble(v, out)) << v;
    EXPECT_EQ(out, 42);
  }
}

TEST(Currency, ToDoubleRoundTrips) {
  EXPECT_DOUBLE_EQ(CurrencyToDouble(123456), 12.3456);
  EXPECT_DOUBLE_EQ(CurrencyToDouble(-5), -0.0005);
}
