#include "ImgCursor.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/gdi/Bitmap.h"

namespace {

// The planes of an icon as GetIconInfo hands them out, deleted with this object.
class CIconPlanes {
public:
  explicit CIconPlanes(HICON icon) {
    if (!icon || !GetIconInfo(icon, &m_info)) return;
    const SIZE mask = m_info.hbmMask->GetBitmapDimension();
    if (!m_info.hbmColor) {
      m_size = {mask.cx, mask.cy / 2};
      return;
    }
    const SIZE colour = m_info.hbmColor->GetBitmapDimension();
    m_size = {std::max(mask.cx, colour.cx), std::max(mask.cy, colour.cy)};
  }
  ~CIconPlanes() {
    DeleteObject(m_info.hbmMask);
    DeleteObject(m_info.hbmColor);
  }
  CIconPlanes(const CIconPlanes&) = delete;
  CIconPlanes& operator=(const CIconPlanes&) = delete;

  bool IsValid() const { return m_size.cx > 0 && m_size.cy > 0; }
  const ICONINFO& Info() const { return m_info; }
  CSize Size() const { return m_size; }
  const QImage& Mask() const { return m_info.hbmMask->Pixels(); }
  // The XOR plane: the colour bitmap or the lower half of a monochrome mask.
  QPoint XorOrigin() const { return QPoint(0, m_info.hbmColor ? 0 : m_size.cy); }
  const QImage& Xor() const { return m_info.hbmColor ? m_info.hbmColor->Pixels() : Mask(); }

private:
  ICONINFO m_info;
  CSize m_size;
};

enum class ERop { And, Xor };

// Combines `size` pixels of `source` from `from` into `target` at `at`, colour channels only;
// parts outside either picture are left out.
void Combine(QImage& target, QPoint at, CSize size, const QImage& source, QPoint from, ERop rop) {
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const QPoint to = at + QPoint(x, y), src = from + QPoint(x, y);
      if (!target.valid(to) || !source.valid(src)) continue;
      const QRgb t = target.pixel(to), s = source.pixel(src) | 0xFF000000;
      target.setPixel(to, rop == ERop::And ? (t & s) : ((t ^ s) | 0xFF000000));
    }
}

// The dragged picture lightened where the icon is opaque, over black.
QImage Ghosted(const CIconPlanes& icon) {
  QImage ghost = icon.Xor().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < ghost.height(); ++y)
    for (int x = 0; x < ghost.width(); ++x)
      if (icon.Mask().valid(x, y) && (icon.Mask().pixel(x, y) & 0xFFFFFF) == 0)
        ghost.setPixel(x, y, ((ghost.pixel(x, y) >> 1) & 0x7F7F7F) | 0xFF808080);
  return ghost;
}

HCURSOR Compose(const CIconPlanes& first, CSize firstSize, const CIconPlanes& second, CSize secondSize,
                CPoint offset, CSize canvas) {
  CBitmap mask, colour;
  if (!mask.CreateBitmap(canvas.cx, canvas.cy) || !colour.CreateBitmap(canvas.cx, canvas.cy)) return nullptr;
  const QPoint origin(0, 0), place(offset.x, offset.y);
  mask.Pixels().fill(Qt::white);
  Combine(mask.Pixels(), origin, firstSize, first.Mask(), origin, ERop::And);
  Combine(mask.Pixels(), place, secondSize, second.Mask(), origin, ERop::And);
  colour.Pixels().fill(Qt::black);
  Combine(colour.Pixels(), origin, firstSize, first.Mask(), origin, ERop::And);
  if (first.Info().hbmColor)
    Combine(colour.Pixels(), origin, firstSize, Ghosted(first), origin, ERop::Xor);
  else
    Combine(colour.Pixels(), origin, firstSize, first.Xor(), first.XorOrigin(), ERop::Xor);
  Combine(colour.Pixels(), place, secondSize, second.Mask(), origin, ERop::And);
  Combine(colour.Pixels(), place, secondSize, second.Xor(), second.XorOrigin(), ERop::Xor);
  const ICONINFO info{FALSE, DWORD(LONG(second.Info().xHotspot) + offset.x),
                      DWORD(LONG(second.Info().yHotspot) + offset.y), &mask, &colour};
  return CreateIconIndirect(&info);
}

}  // namespace

bool g_fnGetBmFromIcon(HICON icon, HBITMAP& bitmap, Gdiplus::ARGB background) {
  if (!icon) return false;
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromHICON(icon));
  return picture->GetHBITMAP(Gdiplus::Color(background), &bitmap) == Gdiplus::Ok;
}

HCURSOR g_fnCreateCursor(HICON first, HICON second, int largeSize) {
  const CIconPlanes a(first), b(second);
  if (!a.IsValid() || !b.IsValid()) return nullptr;
  const auto limit = [largeSize](CSize size) {
    return largeSize ? size : CSize(std::min<LONG>(size.cx, 32), std::min<LONG>(size.cy, 32));
  };
  const CSize sizeA = limit(a.Size()), sizeB = limit(b.Size());
  return Compose(a, sizeA, b, sizeB, CPoint(0, 0), CSize(std::max(sizeA.cx, sizeB.cx), std::max(sizeA.cy, sizeB.cy)));
}

HCURSOR g_fnCreateCursor(HICON first, HICON second, CPoint firstPoint, CPoint secondPoint, int) {
  const CIconPlanes a(first), b(second);
  if (!a.IsValid() || !b.IsValid()) return nullptr;
  // Far-apart points give a canvas too large for a bitmap, never an overflow.
  const int64_t dx = int64_t(firstPoint.x) - secondPoint.x, dy = int64_t(firstPoint.y) - secondPoint.y;
  const int64_t width = std::max<int64_t>(a.Size().cx, b.Size().cx + dx);
  const int64_t height = std::max<int64_t>(a.Size().cy, b.Size().cy + dy);
  if (width > Gdiplus::Image::kMaxSide || height > Gdiplus::Image::kMaxSide || dx < -Gdiplus::Image::kMaxSide ||
      dy < -Gdiplus::Image::kMaxSide)
    return nullptr;
  return Compose(a, a.Size(), b, b.Size(), CPoint(LONG(dx), LONG(dy)), CSize(LONG(width), LONG(height)));
}
