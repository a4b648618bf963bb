#pragma once
// An owner-drawn push button that shows one bitmap, unscaled and centred, on the themed button
// background where the desktop has visual styles, else on the classic push-button frame. A button
// made with Create draws itself and tells its parent of a click (BN_CLICKED).
#include <memory>

#include "platform/gdi/CBitmap.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"

class CXBitmapButton : public CButton {
public:
  CXBitmapButton();
  ~CXBitmapButton() override;

  // A button that draws itself, takes the focus and reports its clicks to the parent.
  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CButton::Create;
  // The button owns the bitmap from now on; null keeps the one it has.
  void SetBitmap(HBITMAP bitmap);
  bool IsThemed() const { return m_themed; }

  void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  // The space bar presses a focused button, as it does any push button.
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CBitmap> m_bitmap;
  int m_width = 0;
  int m_height = 0;
  bool m_themed = false;
  bool m_pressed = false;

  void notifyClick();
};
