#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "layout/LayoutRects.h"

using nsLayout::CLayoutRects;
using nsLayout::LRect;
using Seg = CLayoutRects::CBoundSegment;
using LeftBound = CLayoutRects::CBound<nsLayout::Lefter>;

namespace {

std::vector<Seg> Insert(std::vector<Seg> start, Seg add) {
  LeftBound bound;
  auto cursor = bound.Begin();
  for (const Seg& s : start)
    bound.Insert(s, cursor);
  cursor = bound.Begin();
  bound.Insert(add, cursor);
  return bound.Segments();
}

}  // namespace

TEST(LayoutRects, InsertIntoLeftBound) {
  // Equal x joins across a gap; an outer segment splits the one it lies in.
  EXPECT_EQ(Insert({{5, 10, 20}}, {5, 0, 3}), (std::vector<Seg>{{5, 0, 20}}));
  EXPECT_EQ(Insert({{4, 0, 20}}, {2, 5, 15}), (std::vector<Seg>{{4, 0, 5}, {2, 5, 15}, {4, 15, 20}}));
  EXPECT_EQ(Insert({{2, 0, 20}}, {4, 5, 15}), (std::vector<Seg>{{2, 0, 20}}));
  EXPECT_EQ(Insert({{4, 5, 10}}, {2, 0, 20}), (std::vector<Seg>{{2, 0, 20}}));
  EXPECT_EQ(Insert({{2, 5, 10}}, {4, 0, 20}), (std::vector<Seg>{{4, 0, 5}, {2, 5, 10}, {4, 10, 20}}));
}

TEST(LayoutRects, TwoEqualBoxesEndOneGapApart) {
  CLayoutRects a, b;
  a.SetRect({0, 0, 100, 50});
  b.SetRect({0, 0, 100, 50});
  int shift = 0;
  EXPECT_TRUE(a.Separation(b, shift, 20));
  EXPECT_EQ(shift, 120);
  a.MergeOffset(b, shift, 0, true);
  EXPECT_EQ(a.Rect().right, 220);
  EXPECT_EQ(a.RightSegments(), (std::vector<Seg>{{220, 0, 50}}));
}

TEST(LayoutRects, OutlineWhollyBelowIsNotShifted) {
  CLayoutRects shallow, deep;
  shallow.SetRect({0, 0, 100, 50});
  deep.SetRect({0, 60, 100, 200});
  int shift = 0;
  EXPECT_FALSE(shallow.Separation(deep, shift, 20));
  EXPECT_EQ(shift, 0);
  // Touching heights count as overlapping.
  CLayoutRects touching;
  touching.SetRect({0, 50, 100, 80});
  EXPECT_TRUE(shallow.Separation(touching, shift, 20));
  EXPECT_EQ(shift, 120);
}

TEST(LayoutRects, ZeroHeightRectangleWidensOnly) {
  CLayoutRects r;
  r.SetRect({0, 0, 10, 10});
  r.AddRect({-50, 5, 80, 5});
  EXPECT_EQ(r.Rect().left, -50);
  EXPECT_EQ(r.Rect().right, 80);
  EXPECT_EQ(r.LeftSegments().size(), 1u);
  EXPECT_EQ(r.RightSegments().size(), 1u);
  CLayoutRects flat;
  flat.AddRect({0, 5, 10, 5});
  EXPECT_FALSE(flat.IsEmpty());
  EXPECT_TRUE(flat.LeftSegments().empty());
}

TEST(LayoutRects, ConsumedMergeMovesAndEmptiesTheOther) {
  CLayoutRects top, below;
  top.SetRect({0, 0, 10, 10});
  below.SetRect({-5, 20, 5, 30});
  below.AddRect({-20, 30, 20, 40});
  below.Offset(100, 0);
  top.MergeOffset(below, 0, 5, true);
  EXPECT_EQ(top.LeftSegments(), (std::vector<Seg>{{0, 0, 10}, {95, 25, 35}, {80, 35, 45}}));
  EXPECT_EQ(top.RightSegments(), (std::vector<Seg>{{10, 0, 10}, {105, 25, 35}, {120, 35, 45}}));
  EXPECT_TRUE(below.LeftSegments().empty());
  EXPECT_EQ(below.Rect().left, 80);  // the rectangle stays
}

TEST(LayoutRects, SplitAbove) {
  CLayoutRects r, cut;
  r.SetRect({0, 0, 10, 10});
  r.AddRect({-5, 10, 20, 30});
  r.SplitAbove(-5, cut);  // above everything: nothing moves
  EXPECT_EQ(r.LeftSegments().size(), 2u);
  EXPECT_TRUE(cut.LeftSegments().empty());
  r.SplitAbove(15, cut);
  EXPECT_EQ(r.LeftSegments(), (std::vector<Seg>{{-5, 15, 30}}));
  EXPECT_EQ(r.Rect().top, 15);
  EXPECT_EQ(r.Rect().right, 20);
  EXPECT_EQ(cut.LeftSegments(), (std::vector<Seg>{{0, 0, 10}, {-5, 10, 15}}));
}

TEST(LayoutRects, ABoxsOutlineActsAsTheSameShapesAddedOneByOne) {
  struct Case {
    const char* name;
    LRect box;
    std::vector<LRect> more;
  };
  const Case cases[] = {
      {"box alone", {0, 40, 100, 90}, {}},
      {"thin stem", {-50, 40, 50, 90}, {{0, 0, 0, 40}}},
      {"wide stem", {-50, 40, 50, 90}, {{-10, 10, 10, 40}}},
      {"stem in line with the box", {0, 40, 100, 90}, {{0, 0, 30, 40}}},
      {"flat box", {0, 40, 100, 40}, {{20, 0, 20, 40}}},
      {"stem off the box", {0, 40, 100, 90}, {{20, 0, 20, 30}}},
      {"stem wider than the box", {0, 40, 100, 90}, {{-10, 0, 20, 40}}},
      {"flat stem", {0, 40, 100, 90}, {{-30, 40, 130, 40}}},
      {"flat stem within the box", {0, 40, 100, 90}, {{50, 40, 50, 40}}},
      {"stem and more", {0, 40, 100, 90}, {{50, 0, 50, 40}, {50, 90, 50, 120}}},
      {"thin stem below", {-50, 40, 50, 90}, {{0, 90, 0, 130}}},
      {"wide stem below", {-50, 40, 50, 90}, {{-10, 90, 10, 130}}},
      {"stem below as wide as the box", {-50, 40, 50, 90}, {{-50, 90, 50, 130}}},
      {"stem below half as wide as the box", {-50, 40, 50, 90}, {{-50, 90, 0, 130}}},
      {"stem below in line with the left side", {-50, 40, 50, 90}, {{-50, 90, -50, 130}}},
      {"stem below in line with the right side", {-50, 40, 50, 90}, {{50, 90, 50, 130}}},
      {"stem below off the box", {-50, 40, 50, 90}, {{80, 90, 80, 130}}},
      {"stem below wider than the box", {-50, 40, 50, 90}, {{-80, 90, 80, 130}}},
      {"stem below a flat box", {0, 40, 100, 40}, {{20, 40, 20, 80}}},
      {"stem below and a flat one within", {-50, 40, 50, 90}, {{0, 90, 0, 130}, {0, 100, 0, 100}}},
      {"stem below and a flat one beside", {-50, 40, 50, 90}, {{0, 90, 0, 130}, {-90, 130, 90, 130}}},
      {"stem below extended again", {-50, 40, 50, 90}, {{0, 90, 0, 130}, {0, 130, 0, 170}}},
      {"stem below and a stem above", {-50, 40, 50, 90}, {{0, 90, 0, 130}, {0, 0, 0, 40}}},
  };
  CLayoutRects neighbour;
  neighbour.AddRect({-200, 0, -40, 60});
  neighbour.AddRect({-200, 60, 10, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLayoutRects own, pooled;
    own.SetRect(c.box);
    pooled.AddRect(c.box);
    for (const LRect& r : c.more) {
      own.AddRect(r);
      pooled.AddRect(r);
    }
    own.Offset(7, -3);
    pooled.Offset(7, -3);
    const CLayoutRects copy = own, pooledCopy = pooled;
    for (const CLayoutRects* r : {static_cast<const CLayoutRects*>(&own), &copy}) {
      EXPECT_EQ(r->LeftSegments(), pooled.LeftSegments());
      EXPECT_EQ(r->RightSegments(), pooled.RightSegments());
      EXPECT_EQ(r->Rect().left, pooled.Rect().left);
      EXPECT_EQ(r->Rect().top, pooled.Rect().top);
      EXPECT_EQ(r->Rect().right, pooled.Rect().right);
      EXPECT_EQ(r->Rect().bottom, pooled.Rect().bottom);
    }
    int a = 0, b = 0;
    EXPECT_EQ(neighbour.Separation(own, a, 15), neighbour.Separation(pooled, b, 15));
    EXPECT_EQ(a, b);
    CLayoutRects placed = neighbour;
    placed.Offset(300, 0);
    a = b = 0;
    EXPECT_EQ(own.Separation(placed, a, 15), pooled.Separation(placed, b, 15));
    EXPECT_EQ(a, b);
    CLayoutRects intoOwn = neighbour, intoPooled = neighbour;
    intoOwn.MergeOffset(own, 5, 2, true);
    intoPooled.MergeOffset(pooled, 5, 2, true);
    EXPECT_EQ(intoOwn.LeftSegments(), intoPooled.LeftSegments());
    EXPECT_EQ(intoOwn.RightSegments(), intoPooled.RightSegments());
    EXPECT_TRUE(own.LeftSegments().empty());
    own = copy;
    own.MergeOffset(neighbour, 0, 0, false);
    pooled = copy;
    pooled.Merge(neighbour);
    EXPECT_EQ(own.LeftSegments(), pooled.LeftSegments());
    // Packing into an outline that holds bounds of its own, from the outline alone and with one
    // below it; alone also into the outline lower down, where the two do not meet, and with a gap
    // that lets them overlap.
    auto expectSame = [](const CLayoutRects& a, const CLayoutRects& b) {
      EXPECT_EQ(a.LeftSegments(), b.LeftSegments());
      EXPECT_EQ(a.RightSegments(), b.RightSegments());
      EXPECT_EQ(a.Rect().left, b.Rect().left);
      EXPECT_EQ(a.Rect().top, b.Rect().top);
      EXPECT_EQ(a.Rect().right, b.Rect().right);
      EXPECT_EQ(a.Rect().bottom, b.Rect().bottom);
    };
    CLayoutRects none;
    for (const auto& [dy, gap] : {std::pair{200, 15}, std::pair{0, -400}}) {
      CLayoutRects lower = placed, lowerAdded = placed;
      lower.Offset(0, dy);
      lowerAdded.Offset(0, dy);
      own = copy;
      pooled = pooledCopy;
      EXPECT_EQ(lower.Pack(own, none, gap, 20, false), lowerAdded.Pack(pooled, none, gap, 20, false));
      expectSame(lower, lowerAdded);
      expectSame(own, pooled);
    }
    CLayoutRects into = placed, intoAdded = placed;
    own = copy;
    pooled = pooledCopy;
    EXPECT_EQ(into.Pack(own, none, 15, 20, true), intoAdded.Pack(pooled, none, 15, 20, true));
    expectSame(into, intoAdded);
    EXPECT_TRUE(own.LeftSegments().empty());
    EXPECT_TRUE(pooled.LeftSegments().empty());
    own = copy;
    pooled = pooledCopy;
    CLayoutRects sub = neighbour, subAdded = neighbour;
    EXPECT_EQ(into.Pack(own, sub, 15, 20, false), intoAdded.Pack(pooled, subAdded, 15, 20, false));
    EXPECT_EQ(into.RightSegments(), intoAdded.RightSegments());
    own.SplitAbove(60, sub);
    pooled.SplitAbove(60, subAdded);
    EXPECT_EQ(own.LeftSegments(), pooled.LeftSegments());
    EXPECT_EQ(sub.RightSegments(), subAdded.RightSegments());
    EXPECT_EQ(own.Rect().top, pooled.Rect().top);
  }
}
