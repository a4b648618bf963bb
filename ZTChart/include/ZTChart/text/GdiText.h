#pragma once
// GDI text output on a plain device context: how lines break, in which direction text runs,
// where a line's origin lies in a rectangle, and texts drawn so with their shadows. The font the
// caller selected, with its escapement, turns the text; these only break and place it. All in
// logical units.
#include <cstdint>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/ChartGeometry.h"

class CDC;
class CShadowStyle;

enum TruncateStyle : int32_t {
  TRUNCATE_ANY_CHARACTER = 0,
  TRUNCATE_AT_SPACES = 1,
  TRUNCATE_AT_PUNCTUATION = 2,  // spaces and punctuation
  TRUNCATE_SINGLE_LINE = 3,     // breaks as 2 where lines are searched
};

enum ELSTextDir : int32_t {
  TEXTDIR_HORIZONTAL = 0,  // lines run downwards
  TEXTDIR_DOWNWARDS = 1,   // turned to read downwards; lines run to the left
  TEXTDIR_UPWARDS = 2,     // turned to read upwards; lines run to the right
};

// The number of leading characters of a line that fit the width, broken by the style; 0 when
// not even one fits.
ZTCHART_API int GetBreakPos(CDC* dc, const CString& text, int width, TruncateStyle style);

// The origin of GDI text output in the rectangle for the text-align flags (bits 1-2 horizontal:
// 2 right, 6 centre; bits 3-4 vertical: 8 bottom, 24 centre). A line height of 0 is that of
// "0". Vertical centring is done here, so it leaves the context's alignment without the vertical
// bits; callers restore it.
ZTCHART_API CPoint GetMultiTextOrigin(CDC* dc, UINT align, int lineHeight, ELSTextDir dir, const CRect& rect);

// The lines the text needs at the width; a line of which not one character fits is dropped.
ZTCHART_API int GetCountString(CDC* dc, const CString& text, int width, TruncateStyle style);
// One line at the origin, clipped to the rectangle, after its shadow; the offset is rounded to
// whole units. With clip the context's clip is narrowed to the rectangle for the call.
ZTCHART_API void DrawWithShadow(CDC* dc, CPoint origin, const CRect& clipRect, const CString& text,
                                const CShadowStyle* shadow, const CDSize* offset, bool clip);
// The text broken into lines in the rectangle, which vertical centring or bottom alignment
// moves in; all flags set (0xFFFFFFFF) count as 0.
ZTCHART_API void DrawMultiText(CDC* dc, const CString& text, CRect& rect, UINT align, ELSTextDir dir,
                               TruncateStyle style, const CShadowStyle* shadow, const CDSize* offset, bool clip);
