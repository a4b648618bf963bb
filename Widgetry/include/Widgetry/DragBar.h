#pragma once
// A thin vertical bar the user drags to move a split inside its parent window.
#include "platform/Types.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/Wnd.h"

// The size kind of the WM_SIZE a drag bar sends its parent when its position changes.
constexpr UINT SIZE_DRAGBAR = 14;

// A thin vertical bar the user drags to move a split inside its parent. The position is a
// fraction of the parent's client width; whenever it changes the parent gets WM_SIZE of kind
// SIZE_DRAGBAR with its own client size, and lays itself out around the split again.
class CDragBar : public CWnd {
public:
  CDragBar();
  // Creates the bar in the place of the dialog's placeholder control, which is hidden.
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  void Move(double fraction);
  void Move(int offset);
  void SetDefault(double fraction);
  int GetPosition(int total) const { return int(total * m_position + 0.5); }
  double GetFraction() const { return m_position; }
  void SetLive(bool live) { m_live = live; }
  void SetMinGapLeft(int gap) { m_gapLeft = gap; }
  void SetMinGapRight(int gap) { m_gapRight = gap; }

protected:
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnPaint();
  LRESULT OnCaptureChanged(WPARAM, LPARAM);

private:
  void OnMove();
  void EndDrag();
  void Release();
  // The bar's rectangle in its parent's client coordinates.
  CRect PlaceInParent() const;

  HCURSOR m_oldCursor = nullptr;
  double m_position = 0.5, m_default = 0.5;
  int m_gapLeft, m_gapRight;
  int m_grab = 0;
  bool m_live = true, m_captured = false, m_dragging = false;
  DECLARE_MESSAGE_MAP()
};
