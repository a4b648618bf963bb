// Measuring and drawing the texts of a chart through GDI+.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/TextLineMeter.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/ReferenceDevice.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/gdi/StringFormat.h"

using namespace Gdiplus;

namespace {

const WCHAR kLineReference[] = u"0";
constexpr double kExtraWidthFactor = 0.4;
constexpr REAL kWrapLayoutHeight = 10000.0f;
constexpr double kGivenWidth = 0.000001;
// Drawing gives the layout a little more height, so that the last line is not cut.
constexpr REAL kDrawExtraHeight = 0.0069444444961845875f;
constexpr ARGB kDimmedGrey = 0xFFAAAAAA;
constexpr BYTE kDimmedAlpha = 0x20;
constexpr ARGB kHighlight = 0x5000FF00;

// A measured extent brought up to whole pixels.
LONG roundUp(double x) { return static_cast<LONG>(x + 1.0 - 0.000001); }

std::unique_ptr<Font> makeFont(const CTextStyle& style, REAL scale = 1.0f) {
  const REAL size = static_cast<REAL>(std::abs(style.font.lfHeight)) * scale;
  return std::make_unique<Font>(style.font.lfFaceName, size, CChartDrawing::GetFontStyle(style.font), UnitPoint);
}

std::unique_ptr<StringFormat> makeFormat(const CTextStyle& style) {
  return std::unique_ptr<StringFormat>(CChartDrawing::GetStringFormat(style, nullptr, true, -1, false));
}

RectF measureAt(const Graphics& g, const CString& text, const Font& font, const StringFormat* format) {
  RectF bounds;
  g.MeasureString(text.GetString(), text.GetLength(), &font, PointF(0, 0), format, &bounds);
  return bounds;
}

RectF measureIn(const Graphics& g, const CString& text, const Font& font, const StringFormat* format, REAL width,
                int* lines = nullptr) {
  RectF bounds;
  g.MeasureString(text.GetString(), text.GetLength(), &font, RectF(0, 0, width, kWrapLayoutHeight), format, &bounds,
                  nullptr, lines);
  return bounds;
}

// The size of the text in the graphics' page unit: wrapped text never narrower than its widest
// word, a single line widened by the extra width, never lower than one line.
SizeF measureText(Graphics& g, const CString& text, const CTextStyle& style, double width, bool widthGiven,
                  int* lines) {
  auto font = makeFont(style);
  auto format = makeFormat(style);
  const RectF reference = measureAt(g, CString(kLineReference), *font, format.get());
  const double extra = reference.Width * kExtraWidthFactor;
  SizeF size;
  if (style.wordWrap) {
    double layout = CChartDrawing::GetWordWidth(&g, font.get(), text, format.get()) + extra;
    if (widthGiven && width >= layout) layout = width;
    const RectF bounds = measureIn(g, text, *font, format.get(), static_cast<REAL>(layout), lines);
    size = SizeF(bounds.Width, bounds.Height);
  } else {
    const RectF bounds = measureAt(g, text, *font, format.get());
    size = SizeF(static_cast<REAL>(extra + bounds.Width), bounds.Height);
    if (lines) *lines = 1;
  }
  size.Height = std::max(size.Height, reference.Height);
  return size;
}

Color styleColor(COLORREF color, BYTE alpha = 255) {
  return Color(alpha, GetRValue(color), GetGValue(color), GetBValue(color));
}

// The colour as the drawing asks for it: dimmed text is grey on paper and in metafiles, faint on
// the screen.
Color drawnColor(COLORREF color, const CViewInfo* info) {
  if (!info || !info->IsFadedDrawing()) return styleColor(color);
  return info->IsMetafileOrPrinting() ? Color(kDimmedGrey) : styleColor(color, kDimmedAlpha);
}

// Metafile export reads the character set of each text back from a comment before it.
void markCharset(Graphics* g, const CViewInfo* info, const CString& text) {
  if (!info || !info->IsWMF() || text.IsEmpty()) return;
  BYTE charSet = 0;
  GetTextCharset(text, &charSet);
  const std::string comment = "Text Charset=" + std::to_string(charSet);
  g->AddMetafileComment(reinterpret_cast<const BYTE*>(comment.data()), static_cast<UINT>(comment.size()));
}

// One string at the rectangle; an inch graphics draws it in points, so that the font keeps its size.
void drawString(Graphics* g, const CViewInfo* info, const CString& text, RectF rect, const Font& font,
                const StringFormat& format, const Brush& brush, REAL extraHeight) {
  const GraphicsState state = g->Save();
  CChartDrawing::InchToPoints(g, &rect);
  rect.Height += extraHeight;
  markCharset(g, info, text);
  g->DrawString(text.GetString(), text.GetLength(), &font, rect, &format, &brush);
  g->Restore(state);
}

struct TextDrawing {
  Graphics* g;
  const CViewInfo* info;
  const CString& text;
  const RectF& rect;
  const Font& font;
  const StringFormat& format;

  void copyAt(REAL dx, REAL dy, const Brush& brush) const {
    drawString(g, info, text, RectF(rect.X + dx, rect.Y + dy, rect.Width, rect.Height), font, format, brush, 0.0f);
  }
  // The copies of one pass of the shadow, towards the offset's signs.
  void shadowPass(const CShadowStyle& shadow, CDSize offset, double zoom, const Brush& brush) const {
    if (shadow.style == SHADOW_DROP) {
      copyAt(static_cast<REAL>(offset.cx), static_cast<REAL>(offset.cy), brush);
      return;
    }
    const double n = std::max(std::abs(offset.cx) * g->GetDpiX(), std::abs(offset.cy) * g->GetDpiY()) * zoom;
    const int steps = static_cast<int>(n + 0.5);
    if (steps < 1) return;
    const double sx = offset.cx / n, sy = offset.cy / n;
    for (int i = 1; i <= steps; ++i) copyAt(static_cast<REAL>(i * sx), static_cast<REAL>(i * sy), brush);
  }
  void shadow(const CShadowStyle& shadow, double zoom) const {
    const SolidBrush first(drawnColor(shadow.shadowColor, info));
    const SolidBrush second(drawnColor(shadow.hiliteColor, info));
    const CDSize offset = CChartDrawing::GetShadowOffset(shadow);
    const int kind = shadow.style;
    const bool firstColour = kind == SHADOW_DROP || kind == SHADOW_CONTINUOUS_DROP || kind == SHADOW_RAISED;
    shadowPass(shadow, offset, zoom, firstColour ? first : second);
    if (kind == SHADOW_RAISED || kind == SHADOW_SUNKEN)
      shadowPass(shadow, CDSize(-offset.cx, -offset.cy), zoom, kind == SHADOW_SUNKEN ? first : second);
  }
};

}  // namespace

int CChartDrawing::GetFontStyle(const LOGFONT& font) {
  int style = FontStyleRegular;
  if (font.lfWeight >= 700) style |= FontStyleBold;
  if (font.lfItalic) style |= FontStyleItalic;
  if (font.lfUnderline) style |= FontStyleUnderline;
  if (font.lfStrikeOut) style |= FontStyleStrikeout;
  const FontFamily family(font.lfFaceName);
  if (family.IsStyleAvailable(style)) return style;
  for (int offered : {FontStyleRegular, FontStyleBold, FontStyleItalic, FontStyleBoldItalic})
    if (family.IsStyleAvailable(offered)) return offered;
  return style;
}

StringFormat* CChartDrawing::GetStringFormat(const CTextStyle& style, CViewInfo* info, bool allowWrap, int vAlign,
                                        bool ellipsis) {
  StringFormat* format = StringFormat::GenericTypographic()->Clone();
  format->SetFlags(StringFormatFlagsNoClip);
  const int horizontal = style.align & 6;
  format->SetAlignment(horizontal == 6 ? StringAlignmentCenter : horizontal == 2 ? StringAlignmentFar : StringAlignmentNear);
  if (horizontal != 2 && !style.wordWrap) format->SetFlags(StringFormatFlagsMeasureTrailingSpaces);
  const int vertical = style.align & 24;
  const StringAlignment fromStyle = vertical == 24 ? StringAlignmentCenter : vertical == 8 ? StringAlignmentFar : StringAlignmentNear;
  format->SetLineAlignment(vAlign == -1 ? fromStyle : StringAlignment(vAlign == 1 ? 1 : vAlign == 2 ? 2 : 0));
  format->SetTrimming(ellipsis ? StringTrimmingEllipsisCharacter : StringTrimmingWord);
  if (!allowWrap && !(info && info->IsDCMetafile())) format->SetFlags(StringFormatFlagsNoWrap);
  return format;
}

double CChartDrawing::GetWordWidth(Graphics* g, Font* font, const CString& text, const StringFormat* format) {
  constexpr std::u16string_view kBreaks = u"\r\n\t";
  std::u16string_view rest(text.GetString(), text.GetLength());
  double widest = 0.0;
  while (!rest.empty()) {
    const size_t found = rest.find_first_of(u"\r\n\t ");
    size_t end = found == rest.npos ? rest.size() : found;
    if (found != rest.npos && rest[found] == u' ') end = std::min(rest.find_first_not_of(u' ', found), rest.size());
    if (end > 0) {
      const CString word(rest.data(), static_cast<int>(end));
      widest = std::max(widest, static_cast<double>(measureAt(*g, word, *font, format).Width));
    }
    if (found == rest.npos) break;
    rest.remove_prefix(std::min(rest.find_first_not_of(kBreaks, end), rest.size()));
  }
  return widest;
}

CSize CChartDrawing::GetTextSize(CDC* dc, int width, const CString& text, const CTextStyle& style) {
  Graphics g(dc->GetSafeHdc());
  g.SetPageUnit(UnitPixel);
  const SizeF size = measureText(g, text, style, width, width > 0, nullptr);
  return {roundUp(size.Width), roundUp(size.Height)};
}

CDSize CChartDrawing::GetTextSize(const CString& text, const CTextStyle& style, double width, int* lines) {
  CReferenceDevice screen;
  Graphics g(&screen);
  g.SetPageUnit(UnitInch);
  const SizeF size = measureText(g, text, style, width, width > kGivenWidth, lines);
  return {size.Width, size.Height};
}

CTextLineMeter::CTextLineMeter(CDC* dc, const CTextStyle& style)
    : m_graphics(std::make_unique<Graphics>(dc->GetSafeHdc())), m_font(makeFont(style)), m_format(makeFormat(style)) {
  m_graphics->SetPageUnit(UnitPixel);
  m_extra = measureAt(*m_graphics, CString(kLineReference), *m_font, m_format.get()).Width * kExtraWidthFactor;
}

CTextLineMeter::~CTextLineMeter() = default;

int CTextLineMeter::Width(const CString& text) const {
  return text.IsEmpty() ? 0 : roundUp(m_extra + measureAt(*m_graphics, text, *m_font, m_format.get()).Width);
}

int CChartDrawing::GetRowHeight(Graphics* g, int width, const CString& text, const CTextStyle& style) {
  g->SetPageUnit(UnitPixel);
  auto font = makeFont(style);
  auto format = makeFormat(style);
  const REAL line = measureAt(*g, CString(kLineReference), *font, format.get()).Height;
  const RectF bounds = style.wordWrap ? measureIn(*g, text, *font, format.get(), static_cast<REAL>(width))
                                      : measureAt(*g, text, *font, format.get());
  return static_cast<int>(std::max(line, bounds.Height)) + 1;
}

int CChartDrawing::GetRowHeight(CDC* dc, int width, const CString& text, const CTextStyle& style) {
  Graphics g(dc->GetSafeHdc());
  return GetRowHeight(&g, width, text, style);
}

CRect CChartDrawing::GetTextRect(CDC* dc, const CRect& layout, int /*unused*/, const CString& text, const CTextStyle& style) {
  Graphics g(dc->GetSafeHdc());
  g.SetPageUnit(UnitPixel);
  auto font = makeFont(style);
  auto format = makeFormat(style);
  const REAL line = measureAt(g, CString(kLineReference), *font, format.get()).Height;
  RectF bounds;
  const RectF area(REAL(layout.left), REAL(layout.top), REAL(layout.Width()), REAL(layout.Height()));
  g.MeasureString(text.GetString(), text.GetLength(), font.get(), area, format.get(), &bounds);
  const LONG top = static_cast<LONG>(bounds.Y);
  return {static_cast<LONG>(bounds.X), top, roundUp(bounds.X + bounds.Width),
          std::max(roundUp(bounds.Y + bounds.Height), top + static_cast<LONG>(line))};
}

void CChartDrawing::DrawTextW(Graphics* g, CViewInfo* info, const CString& text, const RectF& rect, const CTextStyle& style,
                         const CShadowStyle* shadow, bool allowWrap, int vAlign, bool ellipsis, const CharacterRange* range) {
  const double zoom = info ? info->GetViewZoom() : 1.0;
  REAL scale = g->GetPageScale();
  if (info && info->GetTextScale() > kGivenWidth) scale *= static_cast<REAL>(info->GetTextScale());
  const auto font = makeFont(style, scale);
  const SolidBrush brush(drawnColor(style.color, info));
  const std::unique_ptr<StringFormat> format(GetStringFormat(style, info, allowWrap, vAlign, ellipsis));
  const TextDrawing drawing{g, info, text, rect, *font, *format};
  if (shadow && shadow->style != SHADOW_NONE) drawing.shadow(*shadow, zoom);
  drawString(g, info, text, rect, *font, *format, brush, kDrawExtraHeight);
  if (!range || range->Length < 1) return;
  format->SetMeasurableCharacterRanges(1, range);
  Region region;
  g->MeasureCharacterRanges(text.GetString(), text.GetLength(), font.get(), rect, format.get(), 1, &region);
  const SolidBrush highlight{Color(kHighlight)};
  g->FillRegion(&highlight, &region);
}

void CChartDrawing::DrawTextGdiplus(CDC* dc, CViewInfo* info, const CString& text, const CRect& rect, const CTextStyle& style,
                               const CShadowStyle* shadow, bool allowWrap, int vAlign, bool ellipsis, bool inches) {
  Graphics g(dc->GetSafeHdc());
  const GraphicsState state = g.Save();
  RectF area(REAL(rect.left), REAL(rect.top), REAL(rect.Width()), REAL(rect.Height()));
  const auto toInches = [&g, &area] {
    g.SetPageUnit(UnitInch);
    area = RectF(area.X / g.GetDpiX(), area.Y / g.GetDpiY(), area.Width / g.GetDpiX(), area.Height / g.GetDpiY());
  };
  if (inches) toInches();
  CViewInfo local(1.0, nullptr);
  if (!info) {
    local.SetDC(dc);
    info = &local;
    if (dc->IsPrinting()) {
      local.SetPrinting(true);
      local.SetTextScale(GetDCResolution().cy / g.GetDpiY());
      Matrix transform;
      g.GetTransform(&transform);
      REAL e[6];
      transform.GetElements(e);
      transform.SetElements(e[0], e[1], e[2], e[3], e[4] / g.GetDpiX(), e[5] / g.GetDpiY());
      g.SetTransform(&transform);
      if (!inches) toInches();
    }
  }
  DrawTextW(&g, info, text, area, style, shadow, allowWrap, vAlign, ellipsis, nullptr);
  g.Restore(state);
}
