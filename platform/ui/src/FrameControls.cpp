#include "platform/ui/FrameControls.h"

#include <QImage>
#include <algorithm>

#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiTypes.h"

#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"

namespace {

// One-pixel edges: top and left in one colour, bottom and right in another.
void Edge(CDC& dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
  dc.FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
  dc.FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
  dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
  dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
}

// A triangle of pixel rows centred on the point, pointing up or down.
void Arrow(CDC& dc, CPoint centre, int height, bool up, COLORREF color) {
  const int top = centre.y - height / 2;
  for (int row = 0; row < height; ++row) {
    const int half = up ? row : height - 1 - row;
    dc.FillSolidRect(centre.x - half, top + row, 2 * half + 1, 1, color);
  }
}

}  // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
  const UINT arrow = state & 0xFF;
  const bool button = type == DFC_BUTTON && arrow == DFCS_BUTTONPUSH;
  if (!dc || !rect || !(button || (type == DFC_SCROLL && arrow <= DFCS_SCROLLDOWN))) return FALSE;
  CRect face(*rect);
  if (face.IsRectEmpty()) return TRUE;
  const bool pushed = state & DFCS_PUSHED;
  dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
  if (pushed) {
    Edge(*dc, face, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  } else {
    Edge(*dc, face, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWFRAME));
    Edge(*dc, CRect(face.left + 1, face.top + 1, face.right - 1, face.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT),
         GetSysColor(COLOR_BTNSHADOW));
  }
  if (button) return TRUE;
  const int height = std::max(1, (std::min(face.Width(), face.Height()) - 4) / 3);
  CPoint centre = face.CenterPoint();
  if (pushed) centre.Offset(1, 1);
  const bool up = arrow == DFCS_SCROLLUP;
  if (state & DFCS_INACTIVE) {
    Arrow(*dc, CPoint(centre.x + 1, centre.y + 1), height, up, GetSysColor(COLOR_BTNHIGHLIGHT));
    Arrow(*dc, centre, height, up, GetSysColor(COLOR_BTNSHADOW));
  } else {
    Arrow(*dc, centre, height, up, GetSysColor(COLOR_BTNTEXT));
  }
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (!dc || !rect) return FALSE;
  const CRect r(*rect);
  const COLORREF dot = GetSysColor(COLOR_WINDOWTEXT);
  for (int x = r.left; x < r.right; x += 2) {
    dc->FillSolidRect(x, r.top, 1, 1, dot);
    dc->FillSolidRect(x, r.bottom - 1, 1, 1, dot);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    dc->FillSolidRect(r.left, y, 1, 1, dot);
    dc->FillSolidRect(r.right - 1, y, 1, 1, dot);
  }
  return TRUE;
}

void DrawPicturePixels(HDC dc, int x, int y, const QImage& picture) {
  if (!dc || picture.isNull()) return;
  const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < pixels.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
    // Runs of one colour become one rectangle.
    for (int col = 0; col < pixels.width();) {
      const QRgb p = line[col];
      int end = col + 1;
      while (end < pixels.width() && line[end] == p) ++end;
      if (qAlpha(p) >= 128) dc->FillSolidRect(x + col, y + row, end - col, 1, RGB(qRed(p), qGreen(p), qBlue(p)));
      col = end;
    }
  }
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, void*, UINT) {
  if (!dc || !icon) return FALSE;
  QImage picture = icon->Picture();
  if (cx > 0 && cy > 0 && picture.size() != QSize(cx, cy)) picture = picture.scaled(cx, cy);
  DrawPicturePixels(dc, x, y, picture);
  return TRUE;
}
