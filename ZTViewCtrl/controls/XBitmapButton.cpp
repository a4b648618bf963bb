#include "controls/XBitmapButton.h"

#include "controls/XPTheme.h"
#include "platform/ui/FrameControls.h"

namespace {

constexpr int kThemePushButton = 1, kThemeNormal = 1, kThemeDefaulted = 5;

void FrameBlack(CDC* dc, const CRect& rect) {
  constexpr COLORREF kBlack = 0;
  dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, kBlack);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kBlack);
  dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), kBlack);
  dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), kBlack);
}

}  // namespace

CXBitmapButton::CXBitmapButton() = default;

CXBitmapButton::~CXBitmapButton() = default;

void CXBitmapButton::SetBitmap(HBITMAP bitmap) {
  m_themed = CXPTheme(GetSafeHwnd(), u"Button") != nullptr;
  if (!bitmap) return;
  const SIZE size = bitmap->GetBitmapDimension();
  m_width = size.cx;
  m_height = size.cy;
  m_bitmap.reset(bitmap);
}

void CXBitmapButton::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  CDC* dc = item->hDC;
  CRect rect(item->rcItem);
  CRect inner = rect;
  inner.DeflateRect(3, 3);
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  CXPTheme theme;
  if (m_themed && theme.Open(GetSafeHwnd(), u"Button")) {
    if (theme.IsBackgroundPartiallyTransparent(kThemePushButton, kThemeNormal))
      CXPTheme::DrawParentBackground(GetSafeHwnd(), dc, &rect);
    theme.DrawBackground(dc, kThemePushButton, focused ? kThemeDefaulted : kThemeNormal, &rect, nullptr);
  } else {
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
    FrameBlack(dc, rect);
    if (focused) DrawFocusRect(dc, &inner);
  }
  if (m_bitmap)
    DrawPicturePixels(dc, rect.left + (rect.Width() - m_width) / 2, rect.top + (rect.Height() - m_height) / 2,
                      m_bitmap->Pixels());
}
