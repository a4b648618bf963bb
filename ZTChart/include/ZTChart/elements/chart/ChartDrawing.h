#pragma once
// The drawing and measuring toolkit every element of a chart draws its texts, lines and shadows
// through: text measuring and drawing, line drawing, unit switching, the screen's resolution,
// shadow offsets and the smoothing modes. It needs no chart; the chart root derives from it, so
// its members are reachable by the chart's name too.
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/text/GdiText.h"
#include "platform/CString.h"
#include "platform/LogFont.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/GdiplusTypes.h"
#include "vlx/ChartGeometry.h"

class CDC;
class CShadowStyle;
class CTextStyle;
class CViewInfo;
namespace Gdiplus {
class Font;
class Graphics;
class Pen;
class StringFormat;
}  // namespace Gdiplus

class ZTCHART_API CChartDrawing {
public:
  // Between a box rectangle and the rectangle of its shadow; false for shadow kind 0.
  static bool GetShadowRect(CDRect& rect, const CShadowStyle& shadow);
  static bool GetBoxRectFromShadowRect(CDRect& rect, const CShadowStyle& shadow);

  // The screen's pixels per inch, read once.
  static CSize GetDCResolution();
  // Switch an inch graphics to pixels or points, converting what is given.
  static void InchToPixels(Gdiplus::Graphics* g, Gdiplus::RectF* rect);
  static void InchToPixels(Gdiplus::Graphics* g, Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width);
  static void InchToPoints(Gdiplus::Graphics* g, Gdiplus::RectF* rect);
  static void InchToPoints(Gdiplus::Graphics* g, Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width);
  // A visible shadow lies at least one point away.
  static CDSize GetShadowOffset(const CShadowStyle& shadow);
  static bool IsBrightColor(COLORREF color);
  static Gdiplus::SmoothingMode m_defaultSmoothingMode;
  static Gdiplus::SmoothingMode m_highQualitySmoothingMode;

  // Text: every text of a chart is measured and drawn through these. Vertical alignment -1
  // takes the style's, else 0 top, 1 centre, 2 bottom.
  // A new format the caller deletes.
  static Gdiplus::StringFormat* GetStringFormat(const CTextStyle& style, CViewInfo* info, bool allowWrap, int vAlign,
                                                bool ellipsis);
  // The style bits of the font, or the first style its face offers when it lacks them.
  static int GetFontStyle(const LOGFONT& font);
  // The width of the widest word, in page units; a word keeps its trailing spaces.
  static double GetWordWidth(Gdiplus::Graphics* g, Gdiplus::Font* font, const CString& text,
                             const Gdiplus::StringFormat* format);
  static CRect GetTextRect(CDC* dc, const CRect& layout, int unused, const CString& text, const CTextStyle& style);
  // In pixels; a width of 0 or less sets no width.
  static CSize GetTextSize(CDC* dc, int width, const CString& text, const CTextStyle& style);
  // In inches on the reference screen; lines receives the lines filled.
  static CDSize GetTextSize(const CString& text, const CTextStyle& style, double width, int* lines = nullptr);
  // Leaves the graphics in page unit Pixel.
  static int GetRowHeight(Gdiplus::Graphics* g, int width, const CString& text, const CTextStyle& style);
  static int GetRowHeight(CDC* dc, int width, const CString& text, const CTextStyle& style);
  // Draws the text with its shadow, dimmed when the drawing asks for it, with the range
  // highlighted.
  static void DrawTextW(Gdiplus::Graphics* g, CViewInfo* info, const CString& text, const Gdiplus::RectF& rect,
                        const CTextStyle& style, const CShadowStyle* shadow, bool allowWrap, int vAlign, bool ellipsis,
                        const Gdiplus::CharacterRange* range);
  // The same on a plain device context; rect is in pixels.
  static void DrawTextGdiplus(CDC* dc, CViewInfo* info, const CString& text, const CRect& rect, const CTextStyle& style,
                              const CShadowStyle* shadow, bool allowWrap, int vAlign, bool ellipsis, bool inches);
  // A font of a style made ready for GDI text in the direction: its height in screen pixels,
  // negative (a character height), and turned for the vertical directions.
  static void PrepareLogFont(LOGFONTW& font, ELSTextDir direction);

  // Lines: every straight line of a chart, with its shadow and arrows.
  static void DrawLine(Gdiplus::Graphics* g, CViewInfo* vi, const CDPoint& start, const CDPoint& end, CLineStyle& style,
                       CShadowStyle* shadow, ERender render, bool extendStart, bool extendEnd);
  // In GDI, so that a metafile keeps the pen's dashes; points and width in device units.
  static void DrawLineInMetafile(Gdiplus::Graphics* g, CViewInfo* vi, const CLineStyle& style, double width,
                                 const CDPoint& start, const CDPoint& end);
  // which: bit 1 the start, bit 2 the end.
  static void DrawArrows(CDC* dc, CPoint start, CPoint end, int width, COLORREF color, int which, bool fit);
  static Gdiplus::DashStyle GetDashStyle(ELineStyle style);
  // A GDI+ pen's line or rectangle outline drawn in GDI, so that a metafile keeps a real pen;
  // the clip is in device pixels.
  static void DrawGDILine(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const CDPoint& start, const CDPoint& end,
                          const CRect* clip);
  static void DrawGDIRectangle(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const CDRect& rect, const CRect* clip);
  // A line previewed on a device context; with inch the caller's points are pixels made inches.
  static void DrawLineGdiplus(CDC* dc, CViewInfo* vi, CDPoint& start, CDPoint& end, CLineStyle& style,
                              CShadowStyle* shadow, bool inch);

protected:
  // Only a base: the toolkit keeps no state of its own.
  CChartDrawing() = default;
};
