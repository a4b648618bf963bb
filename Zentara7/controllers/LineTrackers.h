#pragma once
// The trackers whose rectangle stands for a line from its top-left to its bottom-right corner:
// free lines, connector segments, new auxiliary lines, page margins and header boundaries, and
// the middle segment of an auxiliary line moved between its fixed ends.
#include <optional>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "controllers/ZTTracker.h"

class CLineTracker : public CZTTracker {
public:
  using CZTTracker::CZTTracker;
  // The two ends only: top-left and bottom-right, or for a rising line top-right and bottom-left.
  UINT GetHandleMask() const override { return m_rising ? 0xA : 0x5; }
  void SetRising(bool rising) { m_rising = rising; }
  // Both ends kept inside the laid-out chart, on the line's slope.
  void ConstrainRect(RECT& out, const RECT& in) const override;
  void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
  virtual void DrawLine(CDC* dc, const RECT& line);

private:
  bool m_rising = false;
};

// A line that goes straight across or straight down, whichever is nearer.
class CHorVertLineTracker : public CLineTracker {
public:
  using CLineTracker::CLineTracker;
  void ConstrainRect(RECT& out, const RECT& in) const override;
};

// A line at a fixed height.
class CHorLineTracker : public CHorVertLineTracker {
public:
  CHorLineTracker(CZTController* controller, double ordinate) : CHorVertLineTracker(controller), m_ordinate(ordinate) {}
  void ConstrainRect(RECT& out, const RECT& in) const override;

private:
  double m_ordinate;
};

// A line at a fixed abscissa.
class CVertLineTracker : public CHorVertLineTracker {
public:
  CVertLineTracker(CZTController* controller, double abscissa) : CHorVertLineTracker(controller), m_abscissa(abscissa) {}
  void ConstrainRect(RECT& out, const RECT& in) const override;

private:
  double m_abscissa;
};

// A connector segment: an end slides along it, or with the whole-segment flag the segment moves
// sideways; either way it keeps overlapping where it started.
class CSegmentTracker : public CLineTracker {
public:
  CSegmentTracker(CZTController* controller, const CDRect& segment);
  void ConstrainRect(RECT& out, const RECT& in) const override;
  // Moved as a whole: the segment's line; else the line with a tick across each end.
  void DrawLine(CDC* dc, const RECT& line) override;
  // The segment's length in inches.
  double GetLengthAbs() const;
  void SetWholeSegment(bool whole) { m_bWholeSegment = whole; }
  bool IsWholeSegment() const { return m_bWholeSegment; }

protected:
  virtual bool IsVertical() const = 0;

private:
  // Ticks of 15 pixels across each end of a sliding end's line.
  static constexpr int kTick = 15;
  CDRect m_segment;
  bool m_bWholeSegment = false;
};

class CHorSegmentTracker : public CSegmentTracker {
public:
  using CSegmentTracker::CSegmentTracker;

protected:
  bool IsVertical() const override { return false; }
};

class CVertSegmentTracker : public CSegmentTracker {
public:
  using CSegmentTracker::CSegmentTracker;

protected:
  bool IsVertical() const override { return true; }
};

// A new auxiliary line from an edge of a box: draws the path the line would take to the box edge
// under the cursor, or towards the free point.
class CAuxLineTracker : public CLineTracker {
public:
  CAuxLineTracker(CZTController* controller, CZTBox* startBox, EBoxEdge startEdge)
      : CLineTracker(controller), m_pStartBox(startBox), m_startEdge(startEdge) {}
  void DrawLine(CDC* dc, const RECT& line) override;

private:
  CZTBox* m_pStartBox;
  EBoxEdge m_startEdge;
};

// A page margin of the master page: 0 left, 1 top, 2 bottom, 3 right. The line spans the page,
// at least the printer's margin and at most a third of the paper inside its edge.
class CPgMarginsTracker : public CLineTracker {
public:
  CPgMarginsTracker(CZTController* controller, int margin) : CLineTracker(controller), m_margin(margin) {}
  void ConstrainRect(RECT& out, const RECT& in) const override;
  int GetMargin() const { return m_margin; }
  // The page as the chart draws it, in pixels: the chart's background, without the room the
  // window leaves around it; empty without a chart.
  CRect GetPageRect() const;

private:
  int m_margin;
  // The paper the page prints on, found at the first move of the drag.
  mutable std::optional<CDSize> m_paper;
};

// A boundary between header (0, 2) or footer (3, 5) cells: a left boundary stays at or left of
// the chart area's middle, a right one at or right of it.
class CHeaderCellTracker : public CLineTracker {
public:
  CHeaderCellTracker(CZTController* controller, int boundary) : CLineTracker(controller), m_boundary(boundary) {}
  void ConstrainRect(RECT& out, const RECT& in) const override;
  int GetBoundary() const { return m_boundary; }

private:
  int m_boundary;
};

// The middle segment of an auxiliary line moved between its fixed points A and B, within the
// bounds given in inches (-1e38 and 1e38 for none).
class CAuxTracker : public CZTTracker {
public:
  CAuxTracker(CZTController* controller, double low, double high, bool vertical, const CDPoint& a, const CDPoint& b);
  void ConstrainRect(RECT& out, const RECT& in) const override;
  void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
  int GetLowLimit() const { return m_lowLimit; }
  int GetHighLimit() const { return m_highLimit; }

private:
  bool m_bVertical;
  int m_lowLimit = kNoLimit;
  int m_highLimit = kNoLimit;
  CDPoint m_a;
  CDPoint m_b;
  static constexpr int kNoLimit = 3000;
};
