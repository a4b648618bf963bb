// Units and page sizes.
#include <gtest/gtest.h>

#include "ZTViewCtrl/Unit.h"

namespace {

TEST(Unit, OneInchIsFourteenFortyTwipsInEveryUnit) {
  struct Case {
    int type;
    double value;
    const char16_t* name;
  };
  for (const Case& c : {Case{0, 1.0, u"in"}, Case{1, 2.54, u"cm"}, Case{2, 6.0, u"pc"}, Case{3, 72.0, u"pt"},
                        Case{4, 25.4, u"mm"}}) {
    const CUnit unit(c.type);
    EXPECT_NEAR(unit.ConvertFromTwips(1440), c.value, 1e-9) << c.type;
    EXPECT_NEAR(unit.ConvertToTwips(c.value), 1440, 1) << c.type;
    double inches = c.value;
    EXPECT_EQ(unit.Convert(inches, 0), 1);
    EXPECT_NEAR(inches, 1.0, 1e-12) << c.type;
    double back = 1.0;
    EXPECT_EQ(unit.ConvertBack(back, 0), 1);
    EXPECT_NEAR(back, c.value, 1e-12) << c.type;
    EXPECT_EQ(unit.GetShortString(), c.name);
  }
  // Twips are truncated toward zero.
  EXPECT_EQ(CUnit(0).ConvertToTwips(-0.001), -1);
  EXPECT_EQ(CUnit(3).ConvertToTwips(0.99), 19);
  double points = 1.0;
  EXPECT_EQ(CUnit(1).Convert(points, 3), 1);
  EXPECT_NEAR(points, 28.346456692913, 1e-9);
  EXPECT_EQ(CUnit(3).Convert(points = 1.0, 1), 1);
  EXPECT_NEAR(points, 0.0352777777, 1e-9);
}

TEST(Unit, AnUnknownUnitConvertsNothing) {
  const CUnit unknown(7);
  EXPECT_TRUE(unknown.IsUnknown());
  double value = 3.0;
  EXPECT_EQ(unknown.Convert(value, 0), 0);
  EXPECT_EQ(CUnit(0).Convert(value, 9), 0);
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(unknown.GetMainUnit(), 0.0);
  EXPECT_EQ(unknown.ConvertToTwips(5), 0);
  EXPECT_EQ(unknown.GetShortString(), u"in");
  EXPECT_EQ(unknown.GetPrecision(), 2);
  EXPECT_EQ(unknown.GetSmallestInt(3), 0);
}

TEST(Unit, RulerStepsAndSubdivisions) {
  struct Case {
    int type;
    double x;
    int smallest;
    int count;
    int divisor;
  };
  for (const Case& c : {Case{0, 3000, 3000, 1, 16}, Case{0, 3, 4, 1, 2}, Case{1, 0.3, 1, 1, 0}, Case{3, 12, 18, 3, 3},
                        Case{0, 16, 16, 1, 16}, Case{0, 1, 1, 4, 0}, Case{4, 2048.5, 2049, 100, 10}}) {
    const CUnit unit(c.type);
    EXPECT_EQ(unit.GetSmallestInt(c.x), c.smallest) << c.type << " " << c.x;
    EXPECT_EQ(unit.GetGreatestDivisor(c.x, c.count), c.divisor) << c.type << " " << c.x;
  }
}

TEST(Unit, ValuesAreRoundedToTheUnitsPrecision) {
  EXPECT_EQ(CUnit::Round(0, 1.23456, 0), u"1.23");
  EXPECT_EQ(CUnit::Round(3, 12.26, 0), u"12.3");
  EXPECT_EQ(CUnit(4).Round(25.4, 0), u"25.4");
  EXPECT_EQ(CUnit(1).Round(123.456, 3), u"123");
}

TEST(PageSize, SizesInTwips) {
  CPageSize size(6);
  size.SetUserSize(CSize(100, 200));
  EXPECT_EQ(size.GetTwipsSize().cx, 100);
  struct Case {
    int type;
    LONG cx, cy;
  };
  for (const Case& c : {Case{0, 12240, 15840}, Case{2, 11905, 16838}, Case{5, 16838, 23810}, Case{7, 8419, 11905},
                        Case{8, 0, 0}, Case{-1, 0, 0}}) {
    size.SetType(c.type);
    EXPECT_EQ(size.GetTwipsSize().cx, c.cx) << c.type;
    EXPECT_EQ(size.GetTwipsSize().cy, c.cy) << c.type;
  }
}

}  // namespace
