#pragma once
// Moves or resizes a rectangle, or draws a rubber band, in a chart view, while auxiliary
// rectangles follow the change proportionally. Keeps an aspect ratio on request, refuses
// rectangles a derived tracker does not allow, scrolls the view while the mouse stays near its
// edge, and ends on Escape or the right button with the rectangle as it was.
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "platform/ui/Tracker.h"

class CZTView;
class CMouseTrackLoop;

struct ZTCHART_API TAuxRect {
  CRect start;
  CRect final;
  bool keepAspect = false;
};

class ZTCHART_API CFTracker : public CRectTracker {
public:
  static constexpr UINT_PTR kTimerId = 555;

  CFTracker() = default;

  void AddRect(const CRect& rect, bool keepAspect) { m_auxRects.push_back({rect, rect, keepAspect}); }
  bool GetAuxFinalRect(CRect& out, int index) const;
  int GetAuxCount() const { return static_cast<int>(m_auxRects.size()); }
  void SetAspectRatio(bool on) { m_bAspectRatio = on; }
  bool IsAspectRatio() const { return m_bAspectRatio; }
  void SetLimitAuxRects(bool on) { m_bLimitAuxRects = on; }
  bool IsEscapePressed() const { return m_bEscapePressed; }
  int GetLastHandle() const { return m_iLastHandle; }

  // Tracks the handle under the point; 0 when none is hit.
  BOOL TrackEx(CZTView* view, CPoint point, int allowInvert);
  // A rubber band from the point.
  BOOL TrackRubberBandEx(CZTView* view, CPoint point, int allowInvert);

  virtual void OnScroll(const CRect&) {}
  // The auxiliary rectangle after the tracked one went from `before` to `after` by the handle.
  virtual void ModifyAuxRect(int handle, CRect& aux, const CRect& before, const CRect& after, bool keepAspect);
  virtual bool IsRectAllowed(CRect&, bool /*keepAspect*/) { return true; }

  // The profile's drag-scroll settings, read once.
  struct CDragScroll {
    int inset = 11;
    int delay = 50;
    int interval = 50;
  };
  static const CDragScroll& DragScrollSettings();

protected:
  // True when the rectangle ends elsewhere than it started.
  bool TrackHandleEx(int handle, CZTView* view, CPoint point);
  // Called whenever the tracked rectangles change during a drag: shows them dotted over the
  // window; a tracker that draws its own feedback takes this over.
  virtual void ShowFeedback(CMouseTrackLoop& loop);

private:
  std::vector<CRect> Feedback() const;
  bool ScrollStep(CZTView* view, const CPoint& mouse, CRect& saved, CMouseTrackLoop& loop);

  std::vector<TAuxRect> m_auxRects;
  bool m_bEscapePressed = false;
  bool m_bAspectRatio = false;
  bool m_bLimitAuxRects = true;
  int m_iLastHandle = -1;
  // Drag scrolling: the direction in force and when the next step may happen.
  int m_scrollX = 0, m_scrollY = 0;
  unsigned long long m_lastStep = 0;
  int m_wait = 0;
};
