#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/gdi/Matrix.h"
#include "platform/ui/ToolBarKit.h"

namespace {

ESECLook& Look() {
  static ESECLook look = ESECLook::Classic;
  return look;
}

QRgb QtOf(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Per channel a × (255 − level) / 255 + b × level / 255.
COLORREF Mix(COLORREF a, COLORREF b, int level) {
  COLORREF out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channel = (int((a >> shift) & 0xFF) * (255 - level) + int((b >> shift) & 0xFF) * level) / 255;
    out |= COLORREF(channel) << shift;
  }
  return out;
}

bool Shown(QRgb pixel, COLORREF transparent) {
  return qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != (QtOf(transparent) & 0xFFFFFF);
}

// The part of the image with each pixel mapped; null pixels are left out.
template <class Map>
QImage Mapped(const QImage& image, int srcX, int srcY, int cx, int cy, Map map) {
  QImage part(cx, cy, QImage::Format_ARGB32);
  part.fill(Qt::transparent);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x)
      if (image.valid(srcX + x, srcY + y)) part.setPixel(x, y, map(image.pixel(srcX + x, srcY + y)));
  return part;
}

// Draws pixels one to one at a logical point of the context.
void DrawPixels(CDC* dc, int x, int y, const QImage& picture) {
  POINT at{x, y};
  dc->LPtoDP(&at);
  IDrawDevice* device = dc->Device();
  if (!device) return;
  device->SetTransform(Gdiplus::Matrix());
  device->DrawImage(picture, Gdiplus::RectF(0, 0, float(picture.width()), float(picture.height())),
                    Gdiplus::RectF(float(at.x), float(at.y), float(picture.width()), float(picture.height())), 1.0f,
                    false);
}

}  // namespace

ESECLook SECGetLook() { return Look(); }
void SECSetLook(ESECLook look) { Look() = look; }

COLORREF RWGetDNETColor(int index) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE), window = GetSysColor(COLOR_WINDOW);
  switch (index) {
    case 0: return Mix(face, window, 96);    // bar background
    case 1: return GetSysColor(COLOR_BTNSHADOW);  // separator line
    case 9: return Mix(face, window, 192);   // checked and disabled background
    case 30: return Mix(GetSysColor(COLOR_BTNSHADOW), face, 96);  // flat shadow
    case 31: return GetSysColor(COLOR_GRAYTEXT);  // full shadow
    default: return face;
  }
}

COLORREF RWGetO2K3Color(int index) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE), window = GetSysColor(COLOR_WINDOW);
  switch (index) {
    case 0: return Mix(face, window, 200);   // gradient, light end
    case 1: return Mix(face, GetSysColor(COLOR_BTNSHADOW), 48);  // gradient, dark end
    case 2: return face;                      // flat background
    case 8: return GetSysColor(COLOR_BTNSHADOW);  // gripper and separator, dark
    case 9: return window;                    // separator, light
    default: return face;
  }
}

bool RWIsAppThemed() { return false; }
bool RWIsThemeActive() { return false; }

void RWPaintGradientRect(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, bool vertical, int corner) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  QImage picture(rect.Width(), rect.Height(), QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, vertical ? picture.width() : 0, vertical ? 0 : picture.height());
  gradient.setColorAt(0, QColor(QtOf(from)));
  gradient.setColorAt(1, QColor(QtOf(to)));
  QPainterPath shape;
  shape.addRoundedRect(QRectF(picture.rect()), corner / 2.0, corner / 2.0);
  painter.fillPath(shape, gradient);
  painter.end();
  DrawPixels(dc, rect.left, rect.top, picture);
}

void RWTransparentBlt(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                      COLORREF transparent) {
  DrawPixels(dc, x, y, Mapped(image, srcX, srcY, cx, cy, [&](QRgb pixel) {
               return Shown(pixel, transparent) ? (pixel | 0xFF000000u) : 0u;
             }));
}

void RWDrawDCImage(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY) {
  // A picture's transparent ground shows the button under it, as a bitmap's grey ground matched it.
  DrawPixels(dc, x, y, Mapped(image, srcX, srcY, cx, cy, [](QRgb pixel) { return qAlpha(pixel) < 128 ? 0u : pixel | 0xFF000000u; }));
}

void RWDrawDCHighlightedImage(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                              COLORREF transparent, COLORREF toward, int level) {
  DrawPixels(dc, x, y, Mapped(image, srcX, srcY, cx, cy, [&](QRgb pixel) {
               if (!Shown(pixel, transparent)) return 0u;
               const COLORREF mixed = Mix(RGB(BYTE(qRed(pixel)), BYTE(qGreen(pixel)), BYTE(qBlue(pixel))), toward,
                                          std::clamp(level, 0, 255));
               return QtOf(mixed);
             }));
}

void RWDrawDCFlatImageShadow(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                             COLORREF transparent, COLORREF shadow) {
  DrawPixels(dc, x, y, Mapped(image, srcX, srcY, cx, cy, [&](QRgb pixel) {
               return Shown(pixel, transparent) && qGray(pixel) < 192 ? QtOf(shadow) : 0u;
             }));
}

void RWDrawDCFullImageShadow(CDC* dc, int x, int y, int cx, int cy, const QImage& image, int srcX, int srcY,
                             COLORREF transparent, COLORREF shadow) {
  DrawPixels(dc, x, y, Mapped(image, srcX, srcY, cx, cy, [&](QRgb pixel) {
               return Shown(pixel, transparent) ? QtOf(shadow) : 0u;
             }));
}
