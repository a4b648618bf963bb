#pragma once
// A GDI+ font: family, em size in its unit, style bits. Made from a LOGFONT it keeps the
// character set for the records that need it.
#include "platform/LogFont.h"
#include "platform/gdi/FontFamily.h"
#include "platform/gdi/GdiplusTypes.h"

class CDC;
using HDC = CDC*;
class CFontFace;

namespace Gdiplus {

class Graphics;

class Font {
public:
  Font(const WCHAR* familyName, REAL emSize, int32_t style = FontStyleRegular, Unit unit = UnitPoint,
       const void* fontCollection = nullptr);
  Font(const FontFamily* family, REAL emSize, int32_t style = FontStyleRegular, Unit unit = UnitPoint);
  // From a LOGFONT on a device context: a negative height is the em size in logical units, a
  // positive one the cell height (em size from the family's metrics).
  Font(HDC hdc, const LOGFONT* logfont);
  Font* Clone() const { return new Font(*this); }

  REAL GetSize() const { return m_size; }
  int32_t GetStyle() const { return m_style; }
  Unit GetUnit() const { return m_unit; }
  Status GetFamily(FontFamily* family) const;
  // Line spacing in the page unit of the graphics, or in pixels at `dpi`.
  REAL GetHeight(const Graphics* graphics) const;
  REAL GetHeight(REAL dpi) const;
  Status GetLogFontW(const Graphics* graphics, LOGFONT* logfont) const;
  BOOL IsAvailable() const { return m_family.IsAvailable(); }
  Status GetLastStatus() const { return m_family.GetLastStatus(); }

  const FontFamily& Family() const { return m_family; }
  BYTE CharSet() const { return m_charSet; }
  // The em size in points at `dpi` for a size in this font's unit (pixels count at `dpi`).
  double EmPoints(double dpi) const;
  // The face that measures and draws the font's text, found on first use and then kept: a font
  // is used by one thread at a time, as GDI+'s objects are.
  const CFontFace& Face() const;

private:
  FontFamily m_family;
  REAL m_size;
  int32_t m_style;
  Unit m_unit;
  BYTE m_charSet = 1;
  mutable const CFontFace* m_face = nullptr;  // faces live as long as the process
};

}  // namespace Gdiplus
