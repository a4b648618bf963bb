#pragma once
// The outline of a dragged selection, in chart inches, as it travels under
// "CF_Zentara5.Selection": the grab point (two doubles), the bounds (top, left, bottom, right),
// the boxes flag (a 32-bit integer), the trace count (a 32-bit integer), then per trace its kind
// (a 32-bit integer) and its rectangle (top, left, bottom, right), all little-endian. A line's
// rectangle holds its start point (left, top) and its end point (right, bottom) as they are.
//
// A damaged outline (a count its bytes do not hold, bytes left over, a value not finite) is
// refused whole: the reader keeps nothing of it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Types.h"
#include "vlx/ChartGeometry.h"

class CObjTrace {
public:
  enum Kind : int32_t { kRectangle = 0, kLine = 1 };
  int32_t m_kind = kRectangle;
  CDRect m_rect;
};

// Where an outline may go: the grid it snaps to (none at 0 or below), the origin of that grid,
// and for free objects the chart size it stays inside.
struct CTraceArea {
  double grid = 0.0;
  CDPoint origin;
  std::optional<CDSize> chartSize;
};

class CSelTrace {
public:
  CDPoint m_grabPoint;
  // The current displacement from where the traces were picked up; never stored.
  CDPoint m_offset;
  // The union of the traces' rectangles, all 0 without traces.
  CDRect m_bounds;
  // 0 while nothing is drawn, else the drop effect it was drawn with; never stored.
  int32_t m_drawn = 0;
  bool m_bBoxes = false;

  const std::vector<CObjTrace>& GetTraces() const { return m_traces; }
  void Add(const CObjTrace& trace);
  // The traces go; bounds and points stay.
  void Clear() { m_traces.clear(); }

  std::vector<BYTE> Write() const;
  // False for a damaged outline, which leaves this trace empty with its bounds and points at 0.
  bool Read(const std::vector<BYTE>& bytes);

  // Moves the traces so that the grab point comes to the point; the moved bounds' left and top
  // snap to the area's grid, and free objects stay inside its chart (left and top winning).
  void Move(const CDPoint& point, const CTraceArea* area);
  // A trace's rectangle where it is drawn now.
  CDRect MovedRect(const CObjTrace& trace) const;

private:
  std::vector<CObjTrace> m_traces;
};
