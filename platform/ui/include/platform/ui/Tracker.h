#pragma once
// The mouse held for one window, the modal loop of a drag, and the rectangle tracker over them.
//
// CMouseTrackLoop runs a nested event loop while its window holds the mouse: the window's mouse
// messages, key downs and the loop's timer go to one handler, nothing else of the window sees
// them. The loop ends when the handler says so, or when the window loses the mouse, is hidden or
// is destroyed. Its feedback rectangles are drawn dotted over the window, above its content.
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Messages.h"

class CWnd;
class CDC;

// The window that holds the mouse (null when none): the Windows calls.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

class CMouseTrackLoop {
public:
  explicit CMouseTrackLoop(CWnd* wnd);
  ~CMouseTrackLoop();
  CMouseTrackLoop(const CMouseTrackLoop&) = delete;
  CMouseTrackLoop& operator=(const CMouseTrackLoop&) = delete;

  // Takes WM_MOUSEMOVE, the button messages, WM_KEYDOWN and WM_TIMER (id given to SetTimer);
  // false ends the loop.
  using Handler = std::function<bool(const MSG& message)>;
  // False, without running, when the window is gone or another window holds the mouse.
  bool Run(const Handler& handler);
  void SetTimer(UINT_PTR id, UINT interval);
  void KillTimer();
  // Rectangles in client pixels; replaced whole.
  void SetFeedback(std::vector<CRect> rects);
  // The loop ended because the window lost the mouse, was hidden or went away.
  bool IsBroken() const { return m_bBroken; }

private:
  class CLoop;
  CWnd* m_pWnd;
  std::unique_ptr<CLoop> m_loop;
  bool m_bBroken = false;
};

// A rectangle moved or resized by its eight handles, or drawn as a rubber band. Handles: 0
// top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left, 8
// inside. Device pixels of the window. With resizeOutside the handle squares lie outside the
// rectangle, else they are centred on its corners and edges.
class CRectTracker {
public:
  enum StyleFlags : UINT { solidLine = 1, dottedLine = 2, hatchedBorder = 4, resizeInside = 8, resizeOutside = 16 };
  enum TrackerHit : int {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8
  };

  CRectTracker() = default;
  CRectTracker(const RECT* rect, UINT style) : m_rect(*rect), m_nStyle(style) {}
  virtual ~CRectTracker() = default;

  // The handle under the point, 8 inside the rectangle, -1 elsewhere.
  int HitTest(CPoint point) const;
  virtual void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd);
  virtual void AdjustRect(int handle, RECT* rect);
  virtual void OnChangedRect(const CRect& oldRect);
  // Bit n for handle n that is shown: all eight by default.
  virtual UINT GetHandleMask() const;
  virtual int GetHandleSize(const RECT* rect = nullptr) const;
  // The edges of the rectangle that move with the mouse for a handle (null for none), with the
  // offset between the point and each edge.
  void GetModifyPointers(int handle, LONG** x, LONG** y, const CPoint& point, LONG* dx, LONG* dy);

  CRect m_rect;
  CSize m_sizeMin{0, 0};
  int m_nHandleSize = 7;
  UINT m_nStyle = dottedLine | resizeOutside;
  BOOL m_bAllowInvert = TRUE;

protected:
  // The square of a handle.
  CRect HandleRect(int handle) const;
};
