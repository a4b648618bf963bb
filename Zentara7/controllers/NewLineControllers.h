#pragma once
// The tools that draw free lines with a drag: in any direction, or straight across or down. They
// stay current, so one line follows another.
#include "controllers/NewController.h"

class CZTTracker;

class CNewLineController : public CNewDrawingController {
public:
  int GetDrawingKind() const override { return 1; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  bool CreateObject(const CRect& rect) override;
  // The direction code of a line from the rectangle's first corner to its second, in inches.
  virtual int GetLineDirection(const CDRect&) const { return 1; }

protected:
  // Runs the drag with the tool's tracker; the line from the press to the release.
  void TrackLine(CZTTracker& tracker, CPoint point);
};

class CNewDiagonalLineController : public CNewLineController {
public:
  int GetControllerKind() const override { return 24; }
  // 1 down-right, 2 up-right, 8 down-left, 7 up-left; level counts as down or right.
  int GetLineDirection(const CDRect& line) const override;

protected:
  UINT GetTitleId() const override;
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CNewHorVertLineController : public CNewLineController {
public:
  int GetControllerKind() const override { return 25; }
  // Across (3 to the right, 4 to the left) unless it goes further down (5) or up (6).
  int GetLineDirection(const CDRect& line) const override;

protected:
  UINT GetTitleId() const override;
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
