#pragma once
// One-line widths of many texts in one style, in the context's pixels, as the chart measures a
// text that does not wrap (with its room after the last glyph); the graphics, font and format
// are made once for all of them.
#include <memory>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"

class CDC;
class CTextStyle;
namespace Gdiplus {
class Font;
class Graphics;
class StringFormat;
}  // namespace Gdiplus

class ZTCHART_API CTextLineMeter {
public:
  CTextLineMeter(CDC* dc, const CTextStyle& style);
  ~CTextLineMeter();
  CTextLineMeter(const CTextLineMeter&) = delete;
  CTextLineMeter& operator=(const CTextLineMeter&) = delete;

  // 0 for an empty text.
  int Width(const CString& text) const;

private:
  std::unique_ptr<Gdiplus::Graphics> m_graphics;
  std::unique_ptr<Gdiplus::Font> m_font;
  std::unique_ptr<Gdiplus::StringFormat> m_format;
  double m_extra = 0;
};
