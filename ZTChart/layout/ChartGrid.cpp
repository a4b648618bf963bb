#include "layout/ChartGrid.h"

#include <algorithm>
#include <cmath>

bool IsLineVertical(const CChartGrid::CDPoint& a, const CChartGrid::CDPoint& b) {
  return std::fabs(a.y - b.y) > std::fabs(a.x - b.x);
}

void CChartGrid::ClearGrid() {
  m_vertical.clear();
  m_horizontal.clear();
  m_bInit = false;
}

int CChartGrid::GetCountLines(bool vertical) const {
  return static_cast<int>((vertical ? m_vertical : m_horizontal).size());
}

void CChartGrid::AddVergeData(CDPoint a, CDPoint b, int price) {
  const bool vertical = IsLineVertical(a, b);
  Map& map = vertical ? m_vertical : m_horizontal;
  const double key = vertical ? a.x : a.y;
  const CVerge v = vertical ? CVerge{std::min(a.y, b.y), std::max(a.y, b.y), price}
                            : CVerge{std::min(a.x, b.x), std::max(a.x, b.x), price};
  m_bInit = true;
  // Entries of one key run by their start, largest first.
  auto [it, end] = map.equal_range(key);
  while (it != end && it->second.from >= v.from)
    ++it;
  map.emplace_hint(it, key, v);
}

int CChartGrid::GetLinePrice(const CDPoint& p1, const CDPoint& p2) const {
  if (!m_bInit)
    return 0;
  const bool vertical = IsLineVertical(p1, p2);
  const Map& map = vertical ? m_horizontal : m_vertical;
  const double fixed = vertical ? p1.x : p1.y;
  const double lo = vertical ? std::min(p1.y, p2.y) : std::min(p1.x, p2.x);
  const double hi = vertical ? std::max(p1.y, p2.y) : std::max(p1.x, p2.x);
  if (lo == hi)
    return 0;
  int total = 0;
  for (auto it = map.lower_bound(lo); it != map.end() && it->first <= hi; ++it)
    if (it->second.from < fixed && fixed <= it->second.to)
      total += it->second.price;
  return total;
}

bool CChartGrid::GetNextPointData(const CDPoint& point, int flags, CDPoint* out, int* price) const {
  if (!out)
    return false;
  const Map& map = MapFor(flags);
  const bool alongY = flags & kAlongY;
  const double c = alongY ? point.y : point.x;
  Map::const_iterator line;
  if (flags & kBackwards) {
    line = map.lower_bound(c);
    if (line == map.begin())
      return false;
    line = map.lower_bound(std::prev(line)->first);
  } else {
    line = map.upper_bound(c);
    if (line == map.end())
      return false;
  }
  const double key = line->first;
  *out = point;
  (alongY ? out->y : out->x) = key + ((flags & kBackwards) ? -GetFindStep() : GetFindStep());
  if (price) {
    *price = 0;
    const double other = alongY ? out->x : out->y;
    for (auto it = line; it != map.end() && it->first == key; ++it)
      if (it->second.from < other && other <= it->second.to) {
        *price = it->second.price;
        break;
      }
  }
  return true;
}

void CChartGrid::SetMidlePoint(CDPoint* point, int flags) const {
  if (!point)
    return;
  const Map& map = MapFor(flags);
  double& c = (flags & kAlongY) ? point->y : point->x;
  const auto next = map.lower_bound(c);
  if (next == map.end()) {
    if (!map.empty())
      c += 0.1;
  } else if (next == map.begin()) {
    c -= 0.1;
  } else {
    // Between any two lines, the first two included, the point goes to their middle.
    c = (next->first + std::prev(next)->first) / 2.0;
  }
}
