#pragma once
// An owner-drawn push button that shows one bitmap, unscaled and centred, on the themed button
// background where the desktop has visual styles, else on the classic push-button frame.
#include <memory>

#include "platform/gdi/CBitmap.h"
#include "platform/ui/Controls.h"

class CXBitmapButton : public CButton {
public:
  CXBitmapButton();
  ~CXBitmapButton() override;

  // The button owns the bitmap from now on; null keeps the one it has.
  void SetBitmap(HBITMAP bitmap);
  bool IsThemed() const { return m_themed; }

  void DrawItem(DRAWITEMSTRUCT* item) override;

private:
  std::unique_ptr<CBitmap> m_bitmap;
  int m_width = 0;
  int m_height = 0;
  bool m_themed = false;
};
