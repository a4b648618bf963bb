// Looks that boxes hold in common: each hold gives back exactly what its box read.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "elements/boxes/SharedLooks.h"

namespace {

CShadowStyle Shadow(double dx, COLORREF colour) {
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  shadow.style = SHADOW_DROP;
  shadow.offsetHorizontal = dx;
  shadow.shadowColor = colour;
  return shadow;
}

CBoxStyle Box(COLORREF line, LONG members = CBoxStyle::kAllMembers) {
  CBoxStyle box(members);
  box.lineColor = line;
  box.background.color = 0x00FF00;
  return box;
}

}  // namespace

TEST(SharedLooks, EqualLooksShareAndUnequalOnesStayApart) {
  CLookHold<CBoxStyle> a, b, c, d;
  a.Take(Box(1));
  b.Take(Box(1));
  c.Take(Box(2));
  d.Take(Box(1, CBoxStyle::M_LINE_COLOR));
  EXPECT_EQ(&a.Get(), &b.Get());
  EXPECT_NE(&a.Get(), &c.Get());
  // The members asked for tell looks apart as the values do.
  EXPECT_NE(&a.Get(), &d.Get());
  EXPECT_EQ(d.Get().members, CBoxStyle::M_LINE_COLOR);
  EXPECT_EQ(c.Get().lineColor, 2u);
}

TEST(SharedLooks, ALookTakenAnewLeavesTheOthersAsTheyWere) {
  CLookHold<CShadowStyle> first, second;
  first.Take(Shadow(0.05, 7));
  second.Take(Shadow(0.05, 7));
  first.Take(Shadow(0.1, 8));
  EXPECT_EQ(second.Get().offsetHorizontal, 0.05);
  EXPECT_EQ(second.Get().shadowColor, 7u);
  EXPECT_EQ(first.Get().offsetHorizontal, 0.1);
  EXPECT_EQ(first.Get().shadowColor, 8u);
}

TEST(SharedLooks, LooksEqualOnlyWithinToleranceOrSignStayApart) {
  CLookHold<CShadowStyle> zero, negativeZero, near, nearer;
  zero.Take(Shadow(0.0, 7));
  negativeZero.Take(Shadow(-0.0, 7));
  near.Take(Shadow(0.05, 7));
  nearer.Take(Shadow(0.05 + 1e-12, 7));
  EXPECT_TRUE(std::signbit(negativeZero.Get().offsetHorizontal));
  EXPECT_FALSE(std::signbit(zero.Get().offsetHorizontal));
  EXPECT_NE(near.Get().offsetHorizontal, nearer.Get().offsetHorizontal);
}

TEST(SharedLooks, AHoldOutlivesTheThreadThatTookIt) {
  CLookHold<CBoxStyle> kept;
  std::thread worker([&] {
    CLookHold<CBoxStyle> passing;
    passing.Take(Box(3));
    kept.Take(Box(3));
  });
  worker.join();
  CLookHold<CBoxStyle> later;
  later.Take(Box(3));
  EXPECT_EQ(kept.Get().lineColor, 3u);
  EXPECT_EQ(&later.Get(), &kept.Get());
}
