#include "platform/gdi/Font.h"

#include <cmath>

#include "FontFace.h"
#include "platform/FixedText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

namespace Gdiplus {

Font::Font(const WCHAR* familyName, REAL emSize, int32_t style, Unit unit, const void*)
    : m_family(familyName), m_size(emSize), m_style(style), m_unit(unit) {}

Font::Font(const FontFamily* family, REAL emSize, int32_t style, Unit unit)
    : m_family(family ? *family : FontFamily()), m_size(emSize), m_style(style), m_unit(unit) {}

// A LOGFONT height is in logical units of the context; the font keeps it as pixels of the device.
Font::Font(HDC hdc, const LOGFONT* logfont) : m_size(0), m_style(FontStyleRegular), m_unit(UnitPixel) {
  if (!logfont) return;
  m_family = FontFamily(std::u16string(FixedTextView(logfont->lfFaceName)).c_str());
  m_style = (logfont->lfWeight >= 600 ? FontStyleBold : 0) | (logfont->lfItalic ? FontStyleItalic : 0) |
            (logfont->lfUnderline ? FontStyleUnderline : 0) | (logfont->lfStrikeOut ? FontStyleStrikeout : 0);
  m_charSet = logfont->lfCharSet;
  double height = std::abs(double(logfont->lfHeight));
  if (hdc) {
    SIZE size{0, logfont->lfHeight < 0 ? -logfont->lfHeight : logfont->lfHeight};
    hdc->LPtoDP(&size);
    height = std::abs(double(size.cy));
  }
  if (logfont->lfHeight > 0) {
    const CFontFace& face = Face();
    height *= 1.0 / (face.Ascent(1) + face.Descent(1));
  }
  m_size = REAL(height);
}

Status Font::GetFamily(FontFamily* family) const {
  if (!family) return InvalidParameter;
  *family = m_family;
  return Ok;
}

double Font::EmPoints(double dpi) const {
  switch (m_unit) {
    case UnitPoint: return m_size;
    case UnitInch: return m_size * 72.0;
    case UnitDocument: return m_size * 72.0 / 300.0;
    case UnitMillimeter: return m_size * 72.0 / 25.4;
    default: return m_size * 72.0 / dpi;
  }
}

const CFontFace& Font::Face() const {
  if (!m_face) m_face = &CFontFace::Get(m_family.ResolvedName(), m_style & FontStyleBold, m_style & FontStyleItalic);
  return *m_face;
}

REAL Font::GetHeight(REAL dpi) const {
  return REAL(Face().LineSpacing(EmPoints(dpi) * dpi / 72.0));
}

REAL Font::GetHeight(const Graphics* graphics) const {
  if (!graphics) return GetHeight(REAL(96));
  const REAL pixels = GetHeight(graphics->GetDpiY());
  const Matrix page = graphics->PageTransform();
  return REAL(pixels / page.Elements()[3]);
}

Status Font::GetLogFontW(const Graphics* graphics, LOGFONT* logfont) const {
  if (!logfont) return InvalidParameter;
  *logfont = LOGFONT{};
  const double dpi = graphics ? graphics->GetDpiY() : 96.0;
  logfont->lfHeight = -LONG(std::lround(EmPoints(dpi) * dpi / 72.0));
  logfont->lfWeight = (m_style & FontStyleBold) ? 700 : 400;
  logfont->lfItalic = (m_style & FontStyleItalic) ? 1 : 0;
  logfont->lfUnderline = (m_style & FontStyleUnderline) ? 1 : 0;
  logfont->lfStrikeOut = (m_style & FontStyleStrikeout) ? 1 : 0;
  logfont->lfCharSet = m_charSet;
  SetFixedText(logfont->lfFaceName, m_family.Name());
  return Ok;
}

}  // namespace Gdiplus
