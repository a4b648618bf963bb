#include "ZTViewCtrl/XBitmapButton.h"

#include <QWidget>

#include "controls/XPTheme.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/PaintDC.h"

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

BEGIN_MESSAGE_MAP(CXBitmapButton, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CXBitmapButton::CXBitmapButton() = default;

CXBitmapButton::~CXBitmapButton() = default;

BOOL CXBitmapButton::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, text, style | WS_CHILD | BS_OWNERDRAW, rect, parent, id)) return FALSE;
  GetSafeHwnd()->setFocusPolicy(Qt::StrongFocus);
  return TRUE;
}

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

void CXBitmapButton::OnPaint() {
  CPaintDC dc(this);
  QWidget* widget = GetSafeHwnd();
  UINT state = 0;
  if (m_pressed) state |= ODS_SELECTED;
  if (!IsWindowEnabled()) state |= ODS_DISABLED;
  if (widget->hasFocus()) state |= ODS_FOCUS;
  DRAWITEMSTRUCT item{ODT_BUTTON, UINT(GetDlgCtrlID()), 0, ODA_DRAWENTIRE, state, widget, &dc,
                      RECT{0, 0, widget->width(), widget->height()}, 0};
  DrawItem(&item);
}

void CXBitmapButton::OnLButtonDown(UINT, CPoint) {
  m_pressed = true;
  SetFocus();
  Invalidate();
}

// A press released over the button is a click.
void CXBitmapButton::OnLButtonUp(UINT, CPoint point) {
  const bool click = m_pressed && GetSafeHwnd()->rect().contains(point.x, point.y);
  m_pressed = false;
  Invalidate();
  if (click) notifyClick();
}

void CXBitmapButton::OnKeyDown(UINT key, UINT, UINT) {
  if (key == VK_SPACE) notifyClick();
}

void CXBitmapButton::notifyClick() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), LPARAM(GetSafeHwnd()));
}
