#pragma once
// The trackers of the chart window's tools: short-lived objects on the stack of one press
// handler that follow a drag in the view, constrain it, and hand back the result in pixels and in
// chart units (inches).
//
// The drag's feedback is drawn by the view's paint after the chart (through the controller's
// Draw), never inverted on the window: while a tracker runs it is its controller's tracker, and
// every change of its rectangles repaints the view.
#include <vector>

#include "ZTChart/view/CFTracker.h"
#include "vlx/ChartGeometry.h"

class CDC;
class CZTController;
class CZentaraView;

class CZTTracker : public CFTracker {
public:
  // Without a controller the tracker constrains nothing and tracks nothing.
  explicit CZTTracker(CZTController* controller);
  ~CZTTracker() override;
  CZTTracker(const CZTTracker&) = delete;
  CZTTracker& operator=(const CZTTracker&) = delete;

  // The platform's drawing of a rectangle: dotted, hollow, normalized.
  void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
  // Every mouse move: snapped to the grid when the controller snaps, reported to it constrained.
  void AdjustRect(int handle, RECT* rect) override;

  // The rectangle in inches; the pixel rectangle follows it.
  void SetAbsRect(const CDRect& rect);
  void SetDeviceRect(const RECT& rect) { m_rect = rect; }
  void GetConstrainedRect(RECT& out) const { ConstrainRect(out, m_rect); }
  // The identity here; each tracker class keeps its drag within its limits.
  virtual void ConstrainRect(RECT& out, const RECT& in) const { out = in; }

  // The handle under the point, or the band from it: nonzero when the rectangle changed.
  int TrackInView(CPoint point, bool allowInvert);
  int TrackRubberBandInView(CPoint point, bool allowInvert);
  // A handle at the point, or one just inside a small rectangle, to which the point then moves.
  bool HitHandleNear(CPoint& point) const;
  // The result in inches: what the dragged handle moved comes from the pixels, the rest keeps
  // the precision of the rectangle set in inches.
  void GetFinalAbsRect(CDRect& out) const;
  bool GetAuxFinalAbsRect(CDRect& out, int index) const;
  void AddAbsRect(const CDRect& rect, bool keepAspect);

  CZTController* GetController() const { return m_pController; }
  CZentaraView* GetView() const;
  // The running drag's feedback, over the chart the view has just drawn.
  void DrawFeedback(CDC* dc);

protected:
  void ShowFeedback(CMouseTrackLoop& loop) override;
  // Conversions through the view, rounded to pixels; zero without a view.
  CDRect ToAbs(const RECT& rect) const;
  CRect ToDevice(const CDRect& rect) const;
  CPoint ToDevice(const CDPoint& point) const;
  CDPoint ToAbs(const POINT& point) const;
  LONG ToPixels(double inches, bool vertical) const;
  static void Polyline(CDC* dc, const std::vector<CPoint>& points);
  // The controller's clipping into the chart; false without a controller or chart.
  bool ClipToChart(RECT& rect, bool withMargins) const;

private:
  struct TAbsAux {
    CDRect rect;
    bool keepAspect;
  };
  int Track(bool band, CPoint point, bool allowInvert);

  CDRect m_absRect;
  std::vector<TAbsAux> m_absAux;
  CZTController* m_pController;
};

// The rubber band of a selection: the normalized rectangle, unconstrained and unreported.
class CZTSelectTracker : public CZTTracker {
public:
  using CZTTracker::CZTTracker;
  void AdjustRect(int handle, RECT* rect) override;
};

// The outline of a shape being drawn or resized: kept inside the laid-out chart.
class CShapeTracker : public CZTTracker {
public:
  using CZTTracker::CZTTracker;
  UINT GetHandleMask() const override { return 0xFF; }
  void ConstrainRect(RECT& out, const RECT& in) const override;
  // Testing only, true when the chart holds the rectangle as it is; else clipped in place.
  bool IsRectAllowed(CRect& rect, bool testOnly) override;
};

// The zoom rectangle: kept inside the chart with its margins.
class CZoomTracker : public CZTTracker {
public:
  using CZTTracker::CZTTracker;
  void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
  void ConstrainRect(RECT& out, const RECT& in) const override;
};
