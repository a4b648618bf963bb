#include "controls/ZTBitmapButton.h"

#include <QPainter>

#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/PaintDC.h"

namespace {

bool LoadBitmapPicture(UINT id, QImage& picture) {
  const LPCWSTR name = MAKEINTRESOURCEW(id);
  HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
  return module && LoadResourceImage(module, name, RT_BITMAP, picture) && !picture.isNull();
}

QRgb ToRgb(const Gdiplus::Color& c) { return qRgba(c.GetR(), c.GetG(), c.GetB(), c.GetA()); }

}  // namespace

BEGIN_MESSAGE_MAP(CZTBitmapButton, CButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CZTBitmapButton::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, text, style | WS_CHILD | BS_OWNERDRAW, rect, parent, id)) return FALSE;
  if (text) SetWindowText(text);
  return TRUE;
}

BOOL CZTBitmapButton::LoadBitmaps(UINT normalId, UINT selectedId, UINT focusId) {
  QImage normal;
  if (!LoadBitmapPicture(normalId, normal)) return FALSE;
  m_normal = normal.convertToFormat(QImage::Format_ARGB32);
  m_selected = QImage();
  m_focus = QImage();
  if (selectedId) {
    if (QImage picture; LoadBitmapPicture(selectedId, picture)) m_selected = picture.convertToFormat(QImage::Format_ARGB32);
  }
  if (focusId) {
    if (QImage picture; LoadBitmapPicture(focusId, picture)) m_focus = picture.convertToFormat(QImage::Format_ARGB32);
  } else {
    SetFlags(m_flags | kAutoFocusRect);
  }
  m_offscreen = QImage(m_normal.size(), QImage::Format_ARGB32);
  return TRUE;
}

void CZTBitmapButton::SetFlags(DWORD flags) {
  m_flags = 0;
  if ((flags & kAutoFocusRect) == kAutoFocusRect && !m_normal.isNull()) {
    m_focusRect = Gdiplus::Rect(3, 3, m_normal.width() - 6, m_normal.height() - 6);
    m_flags |= kAutoFocusRect;
    RebuildFocusImage();
  }
  if ((flags & kTransparent) && !m_normal.isNull()) {
    const QRgb corner = m_normal.pixel(0, 0);
    m_transparent = Gdiplus::Color(BYTE(qAlpha(corner)), BYTE(qRed(corner)), BYTE(qGreen(corner)), BYTE(qBlue(corner)));
    m_flags |= kTransparent | kColorFromImage;
  }
}

void CZTBitmapButton::SetTransparentColor(const Gdiplus::Color& colour) {
  if (m_flags & kTransparent) m_transparent = colour;
}

void CZTBitmapButton::SetFocusRect(const Gdiplus::Rect& rect) {
  m_focusRect = rect;
  m_flags |= kExplicitFocusRect;
  RebuildFocusImage();
}

void CZTBitmapButton::RebuildFocusImage() {
  if (m_normal.isNull()) return;
  m_focus = m_normal.copy();
  QPainter painter(&m_focus);
  QPen pen(Qt::black, 1, Qt::DotLine);
  painter.setPen(pen);
  painter.drawRect(m_focusRect.X, m_focusRect.Y, m_focusRect.Width - 1, m_focusRect.Height - 1);
}

void CZTBitmapButton::SetSelectStatus(int status) {
  m_selectStatus = status;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CZTBitmapButton::OnPaint() {
  CPaintDC dc(this);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetDlgCtrlID());
  item.itemAction = ODA_DRAWENTIRE;
  if (!IsWindowEnabled()) item.itemState |= ODS_DISABLED;
  if (CWnd::GetFocus() == this) item.itemState |= ODS_FOCUS;
  item.hwndItem = GetSafeHwnd();
  item.hDC = &dc;
  GetClientRect(&item.rcItem);
  DrawItem(&item);
}

void CZTBitmapButton::DrawItem(DRAWITEMSTRUCT* item) {
  if (m_normal.isNull() || !item || !item->hDC) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  m_offscreen.fill(qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
  const QImage* chosen = &m_normal;
  if (((item->itemState & ODS_SELECTED) || m_selectStatus) && !m_selected.isNull()) chosen = &m_selected;
  else if ((item->itemState & ODS_DISABLED) && !m_disabled.isNull()) chosen = &m_disabled;
  else if ((item->itemState & ODS_FOCUS) && !m_focus.isNull()) chosen = &m_focus;
  QImage picture = chosen->scaled(m_offscreen.size());
  if (m_flags & kTransparent) {
    // The colour key: those pixels let the face show.
    const QRgb key = ToRgb(m_transparent);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) == key) picture.setPixel(x, y, m_offscreen.pixel(x, y));
  }
  {
    QPainter painter(&m_offscreen);
    painter.drawImage(0, 0, picture);
  }
  Gdiplus::Graphics g(item->hDC);
  g.SetPageUnit(Gdiplus::UnitPixel);
  Gdiplus::Bitmap shown(m_offscreen);
  g.DrawImage(&shown, 0.0f, 0.0f, Gdiplus::REAL(m_offscreen.width()), Gdiplus::REAL(m_offscreen.height()));
}
