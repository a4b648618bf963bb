#pragma once
// The trackers that move an object's outline with a rubber band from the press point: the band's
// width and height are the move vector.
#include "controllers/ZTTracker.h"

class CZTBox;

class CMoveRectTracker : public CZTTracker {
public:
  // The moved object's rectangle in inches, when there is one; with keep inside the outline stays
  // inside the chart area.
  CMoveRectTracker(CZTController* controller, const CDRect* objectRect, bool keepInside);
  // Snapped, reported, and marks the drag as a move once it went farther than 4 pixels.
  void AdjustRect(int handle, RECT* rect) override;
  void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
  // The move vector of the band, clamped.
  virtual void ComputeOffset(SIZE& out, const RECT& band) const;
  void GetOffset(SIZE& out) const { ComputeOffset(out, m_rect); }
  void DrawMoved(const RECT& band, CDC* dc) const;
  bool IsMoved() const { return m_bMoved; }

protected:
  // The vector corrected so that the object's pixel rectangle stays inside the bounds: left,
  // right, top, bottom in that order.
  void KeepInside(SIZE& offset, const CRect& bounds) const;

private:
  static constexpr int kMoveDistance = 4;
  CDRect m_objectRect;
  bool m_bMoved = false;
  bool m_bKeepInside;
};

// The whole chart moved on its page: it stays between the header and title above and the footer
// below.
class CMoveChartTracker : public CMoveRectTracker {
public:
  CMoveChartTracker(CZTController* controller, const CDRect* objectRect)
      : CMoveRectTracker(controller, objectRect, true) {}
  void ComputeOffset(SIZE& out, const RECT& band) const override;
};

// A box moved freely; Shift keeps the move straight across or straight down.
class CFreeFormTracker : public CMoveRectTracker {
public:
  CFreeFormTracker(CZTController* controller, const CDRect* objectRect, CZTBox* box)
      : CMoveRectTracker(controller, objectRect, true), m_pBox(box) {}
  void AdjustRect(int handle, RECT* rect) override;
  CZTBox* GetBox() const { return m_pBox; }

private:
  CZTBox* m_pBox;
};
