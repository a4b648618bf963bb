// The outline of a drag: what survives the trip through its bytes, which bytes are refused, and
// where moving puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ZtCommon/SelTrace.h"

namespace {

CSelTrace TwoTraces(bool boxes) {
  CSelTrace trace;
  trace.m_grabPoint = CDPoint(1.5, 2.5);
  trace.m_bBoxes = boxes;
  trace.Add({CObjTrace::kRectangle, CDRect(1.1, 1.0, 2.0, 1.5)});
  trace.Add({CObjTrace::kLine, CDRect(3.0, 2.0, 2.5, 0.5)});  // drawn from its end back to its start
  return trace;
}

void ExpectSame(const CDRect& a, const CDRect& b) {
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.bottom, b.bottom);
}

TEST(SelTrace, ReadingBackKeepsGrabPointBoundsFlagAndTraces) {
  for (bool boxes : {true, false}) {
    CSelTrace written = TwoTraces(boxes);
    written.m_drawn = 2;
    written.m_offset = CDPoint(4, 4);
    ExpectSame(written.m_bounds, CDRect(1.1, 0.5, 3.0, 2.0));
    CSelTrace read;
    ASSERT_TRUE(read.Read(written.Write()));
    EXPECT_EQ(read.m_grabPoint.x, 1.5);
    EXPECT_EQ(read.m_grabPoint.y, 2.5);
    ExpectSame(read.m_bounds, written.m_bounds);
    EXPECT_EQ(read.m_bBoxes, boxes);
    EXPECT_EQ(read.m_drawn, 0);
    EXPECT_EQ(read.m_offset.x, 0.0);
    ASSERT_EQ(read.GetTraces().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(read.GetTraces()[i].m_kind, written.GetTraces()[i].m_kind);
      ExpectSame(read.GetTraces()[i].m_rect, written.GetTraces()[i].m_rect);
    }
  }
  CSelTrace empty, read;
  ASSERT_TRUE(read.Read(empty.Write()));
  EXPECT_TRUE(read.GetTraces().empty());
  ExpectSame(read.m_bounds, CDRect());
}

TEST(SelTrace, ADamagedOutlineIsRefusedWhole) {
  const std::vector<BYTE> good = TwoTraces(true).Write();
  const auto with = [&good](size_t at, std::vector<BYTE> bytes) {
    std::vector<BYTE> changed = good;
    std::copy(bytes.begin(), bytes.end(), changed.begin() + ptrdiff_t(at));
    return changed;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<BYTE> nanBytes(8);
  std::memcpy(nanBytes.data(), &nan, 8);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"empty", {}},
      {"cut in half", std::vector<BYTE>(good.begin(), good.begin() + ptrdiff_t(good.size() / 2))},
      {"a count beyond its bytes", with(52, {3, 0, 0, 0})},
      {"a count of four billion", with(52, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"bytes left over", [&good] { auto more = good; more.push_back(0); return more; }()},
      {"a grab point not a number", with(0, nanBytes)},
      {"a trace not a number", with(56 + 4, nanBytes)},
  };
  for (const Case& c : cases) {
    CSelTrace read = TwoTraces(false);
    EXPECT_FALSE(read.Read(c.bytes)) << c.name;
    EXPECT_TRUE(read.GetTraces().empty()) << c.name;
    EXPECT_EQ(read.m_grabPoint.x, 0.0) << c.name;
  }
}

TEST(SelTrace, MovingSnapsToTheGridAndKeepsOnlyFreeObjectsInsideTheChart) {
  struct Case {
    const char* name;
    bool boxes;
    CDPoint to;
    CTraceArea area;
    double dx, dy;
  } const cases[] = {
      {"no area", true, {2.5, 3.0}, {}, 1.0, 0.5},
      {"grid 0.25 puts a left edge of 1.1 on 1.0", true, {1.5, 2.5}, {0.25, {}, {}}, -0.1, 0.0},
      {"grid from the background origin", true, {1.5, 2.5}, {0.25, {0.05, 0.0}, {}}, -0.05, 0.0},
      {"free objects stop at the right and bottom edges", false, {9.0, 9.0}, {0, {}, CDSize(5, 4)}, 2.0, 2.0},
      {"free objects stop at the left and top edges", false, {-9.0, -9.0}, {0, {}, CDSize(5, 4)}, -1.1, -0.5},
      {"the left edge wins in a narrow chart", false, {9.0, 2.5}, {0, {}, CDSize(1, 4)}, -1.1, 0.0},
      {"boxes are not kept inside", true, {9.0, 9.0}, {0, {}, CDSize(5, 4)}, 7.5, 6.5},
  };
  for (const Case& c : cases) {
    CSelTrace trace = TwoTraces(c.boxes);
    trace.Move(c.to, &c.area);
    EXPECT_NEAR(trace.m_offset.x, c.dx, 1e-12) << c.name;
    EXPECT_NEAR(trace.m_offset.y, c.dy, 1e-12) << c.name;
  }
  CSelTrace trace = TwoTraces(false);
  trace.Move({2.5, 3.5}, nullptr);
  ExpectSame(trace.MovedRect(trace.GetTraces()[1]), CDRect(4.0, 3.0, 3.5, 1.5));
}

}  // namespace
