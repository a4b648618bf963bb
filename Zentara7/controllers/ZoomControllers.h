#pragma once
// The view tools that change only what is shown: zooming onto a dragged rectangle, and panning
// with the mouse. Both stay current until the next switch.
#include "controllers/ZTController.h"

class CZoomRectController : public CZTController {
public:
  static constexpr int kKind = 7;
  static constexpr UINT kCursorZoom = 1019;

  int GetControllerKind() const override { return kKind; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CZoomPanController : public CZTController {
public:
  static constexpr int kKind = 8;
  static constexpr UINT kCursorPan = 1020, kCursorPanning = 1021;

  int GetControllerKind() const override { return kKind; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  // The device point in the view's logical units.
  CPoint Logical(CPoint point) const;
};
