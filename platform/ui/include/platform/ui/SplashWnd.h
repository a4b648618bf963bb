#pragma once
// The kit's start-up splash window: a frameless pop-up the size of its picture in the middle of the
// screen, above other windows when asked, closed by its own timer when asked. It deletes itself
// once its window is gone, however that happens.
#include "platform/gdi/CBitmap.h"
#include "platform/ui/Wnd.h"

class CDC;

class SECSplashWnd : public CWnd {
public:
  static constexpr UINT_PTR kCloseTimer = 1245;

  // Without a bitmap resource (id 0) a derived class supplies the picture.
  SECSplashWnd(UINT bitmapId, UINT displayTime, BOOL stayOnTop, BOOL closeByTimer);
  using CWnd::Create;
  // Shows the bitmap resource; FALSE when it does not load.
  virtual BOOL Create(CWnd* parent, DWORD style);

  UINT m_nBitmapID;
  UINT m_nDisplayTime;
  BOOL m_bStayOnTop;
  BOOL m_bCloseByTimer;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CWnd* m_pOwner = nullptr;

protected:
  // The window over the picture in m_bitmap: owned by the parent, else by the main window when
  // there is one; centred on the screen; the close timer started when asked; shown when the style
  // has WS_VISIBLE. FALSE without a picture.
  BOOL CreateForPicture(CWnd* parent, DWORD style);
  // Draws the window's text over the picture; the kit's own window has none.
  virtual void DrawText(CDC& dc, const CRect& rect) {
    (void)dc;
    (void)rect;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }

  CBitmap m_bitmap;
};
