#pragma once

#include <map>

#include "layout/LayoutGeometry.h"

// The obstacle map for routing auxiliary lines: every obstacle edge is recorded as a verge, an
// axis-parallel segment with a price, in one ordered map of vertical and one of horizontal verges.
// Points are chart units.
class CChartGrid {
public:
  using CDPoint = nsLayout::DPoint;
  struct CVerge {
    double from = 0.0;  // extent along the verge's own direction, from <= to
    double to = 0.0;
    int price = 0;
  };
  // Direction flags of the point operations.
  static constexpr int kAlongY = 0x1000;
  static constexpr int kBackwards = 0x100;

  void ClearGrid();
  int GetCountLines(bool vertical) const;
  bool WasInit() const { return m_bInit; }
  void AddVergeData(CDPoint a, CDPoint b, int price);
  int GetLinePrice(const CDPoint& p1, const CDPoint& p2) const;
  bool GetNextPointData(const CDPoint& point, int flags, CDPoint* out, int* price) const;
  // Moves one coordinate of the point to the middle between the obstacle lines around it.
  void SetMidlePoint(CDPoint* point, int flags) const;
  static double GetFindStep() { return 1e-6; }

private:
  using Map = std::multimap<double, CVerge>;
  const Map& MapFor(int flags) const { return (flags & kAlongY) ? m_horizontal : m_vertical; }

  Map m_vertical;    // keyed by x
  Map m_horizontal;  // keyed by y
  bool m_bInit = false;
};

// A segment counts as vertical when it is higher than it is wide.
bool IsLineVertical(const CChartGrid::CDPoint& a, const CChartGrid::CDPoint& b);
