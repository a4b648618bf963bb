#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "layout/LayoutUnits.h"

using namespace nsLayout;

namespace {

bool Held(double v) { return std::abs(v) <= kMaxLayoutInches; }

// Checks the rectangle {e} against converting its values one by one, in both frames.
void ExpectAsOneByOne(const double (&e)[4]) {
  for (const bool across : {false, true}) {
    const double x = across ? e[1] : e[0], y = across ? e[0] : e[1];
    const double w = across ? e[3] - e[1] : e[2] - e[0], h = across ? e[2] - e[0] : e[3] - e[1];
    LRect m;
    const bool converted = FrameUnits(e, across, m);
    ASSERT_EQ(converted, Held(x) && Held(y) && Held(w) && Held(h)) << e[0] << ' ' << e[1] << ' ' << e[2] << ' ' << e[3];
    if (!converted)
      continue;
    const int left = ToLayoutUnits(x), top = ToLayoutUnits(y);
    ASSERT_EQ(m.left, left) << x;
    ASSERT_EQ(m.top, top) << y;
    ASSERT_EQ(m.right, left + ToLayoutUnits(w)) << w;
    ASSERT_EQ(m.bottom, top + ToLayoutUnits(h)) << h;
  }
}

}  // namespace

TEST(LayoutUnits, FrameUnitsConvertsAsOneByOne) {
  const double half = 0.5 / 144.0;
  // Halves of a unit and the values beside them, where the floor turns; zeros of both signs; the
  // bound of what a chart holds and beyond it.
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      half,
                                      -half,
                                      std::nextafter(half, 0.0),
                                      std::nextafter(-half, -1.0),
                                      3 * half,
                                      -3 * half,
                                      2.0 / 3.0,
                                      -2.0 / 3.0,
                                      1e-300,
                                      kMaxLayoutInches,
                                      -kMaxLayoutInches,
                                      std::nextafter(kMaxLayoutInches, 2e3),
                                      std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN()};
  for (double a : values)
    for (double b : values)
      for (double c : values)
        for (double d : values)
          ExpectAsOneByOne({a, b, c, d});
  // Boxes of any size and place, and on the grid of half units a little off it.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> place(-1.2 * kMaxLayoutInches, 1.2 * kMaxLayoutInches);
  std::uniform_int_distribution<int> units(-200000, 200000);
  for (int i = 0; i < 20000; ++i) {
    ExpectAsOneByOne({place(random), place(random), place(random), place(random)});
    double e[4];
    for (double& v : e)
      v = std::nextafter(units(random) * half, i % 2 ? 1e9 : -1e9);
    ExpectAsOneByOne(e);
  }
}
