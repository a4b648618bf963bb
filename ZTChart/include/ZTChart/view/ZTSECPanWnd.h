#pragma once
// The overview ("Thumbnail Window") of a pan view: the whole chart fitted into a small tool
// window, the visible part outlined in red. Dragging the outline pans the view; a click centres
// it; Escape ends a drag and closes the window.
#include "ZTChart/ZTChartApi.h"
#include "platform/ui/Wnd.h"

class ZTSECPanView;

class ZTCHART_API ZTSECPanWnd : public CWnd {
public:
  explicit ZTSECPanWnd(ZTSECPanView* view) : m_pView(view) {}
  ~ZTSECPanWnd() override;

  bool Open(const CRect& rect, const CString& title);
  // The view's visible rectangle, in its logical units, was recomputed.
  void SetVisibleRect(const CRect& logical);
  CRect GetVisibleRect() const { return m_visible; }
  bool IsDragging() const { return m_bDragging; }
  // The overview's scale: its client pixels per view logical unit.
  double Scale() const;
  // The outline in client pixels.
  CRect OutlineRect() const;

  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void PostNcDestroy() override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void EndDrag();
  // Ends a drag and closes the window.
  void Close();
  CPoint ToLogical(const CPoint& client) const;

  DECLARE_MESSAGE_MAP()

private:
  ZTSECPanView* m_pView;
  CRect m_visible;
  CPoint m_dragOffset;
  bool m_bDragging = false;
  bool m_bButtonDown = false;
  CPoint m_downPoint;
};
