#pragma once
// The frame of floating bars: a tool window with a caption strip of its own over a floating dock
// bar. A press on the caption drags the (first) bar, a double click toggles its docking; closing
// hides the bars, and the frame goes when its last bar leaves (its dock site destroys it).
#include "platform/ui/Docking.h"
#include "platform/ui/Frame.h"

class CMiniDockFrameWnd : public CFrameWnd {
public:
  CMiniDockFrameWnd();
  using CWnd::Create;
  // A tool window owned by the parent; the dock bar is aligned as the bar style says.
  virtual BOOL Create(CWnd* parent, DWORD barStyle);
  // Sizes the frame around its bars and takes the dock bar's text as caption.
  void RecalcLayout(BOOL notify = TRUE) override;
  // HTCAPTION on the caption strip, the sizing codes on the borders, else HTCLIENT.
  virtual UINT HitTest(CPoint screenPoint) const;
  // The first bar of the dock bar, or null.
  CControlBar* GetFirstBar() const;
  CRect GetCaptionRect() const;

  CDockBar m_wndDockBar;

  static constexpr int kCaptionHeight = 18, kBorder = 3;

protected:
  LRESULT OnNcLButtonDown(WPARAM hit, LPARAM point);
  LRESULT OnNcLButtonDblClk(WPARAM hit, LPARAM point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnClose();
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  // Made by its dock site, it goes with its window.
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

  BOOL m_bInRecalcLayout = FALSE;

private:
  // A press at a client point, as the desktop reports a press on the frame's decoration.
  bool ForwardNonClient(UINT message, CPoint point);
};
