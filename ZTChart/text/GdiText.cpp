#include "ZTChart/text/GdiText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "VLZtxx/records/CShadowStyle.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr UINT kHorizontalBits = 6;
constexpr UINT kVerticalBits = 24;

int Width(CDC* dc, const CString& text) { return dc->GetTextExtent(text, text.GetLength()).cx; }
int LineHeight(CDC* dc) { return dc->GetTextExtent(u"0", 1).cy; }

bool EndsBreakablePrefix(const CString& text, int count, TruncateStyle style) {
  if (count < text.GetLength() && text.GetAt(count) == u' ') return true;
  if (style < TRUNCATE_AT_PUNCTUATION) return false;
  const WCHAR last = text.GetAt(count - 1);
  return (last >= 32 && last <= 47 && last != 34 && last != 39) || (last >= 58 && last <= 63);
}

// One paragraph of a text and where the next begins: a carriage return or line feed ends it,
// and a line feed right after that separator belongs to it.
struct CParagraph {
  CString text;
  int next = -1;  // -1: the last paragraph
};

CParagraph ParagraphAt(const CString& text, int start) {
  const size_t end = std::u16string_view(text.GetString()).find_first_of(u"\r\n", start);
  if (end == std::u16string_view::npos) return {text.Mid(start), -1};
  int next = static_cast<int>(end) + 1;
  if (next < text.GetLength() && text.GetAt(next) == u'\n') ++next;
  return {text.Mid(start, static_cast<int>(end) - start), next};
}

// Lengths along the line and across the lines, by direction.
int Along(const CRect& rect, ELSTextDir dir) { return dir == TEXTDIR_HORIZONTAL ? rect.Width() : rect.Height(); }
int Across(const CRect& rect, ELSTextDir dir) { return dir == TEXTDIR_HORIZONTAL ? rect.Height() : rect.Width(); }

}  // namespace

int GetBreakPos(CDC* dc, const CString& text, int width, TruncateStyle style) {
  // Extents grow with the prefix, so the longest prefix that fits is found by halving.
  int low = 0, high = text.GetLength();
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (dc->GetTextExtent(text, mid).cx <= width) low = mid;
    else high = mid - 1;
  }
  if (style == TRUNCATE_ANY_CHARACTER) return low;
  for (int count = low; count > 0; --count)
    if (EndsBreakablePrefix(text, count, style)) return count;
  return low;
}

CPoint GetMultiTextOrigin(CDC* dc, UINT align, int lineHeight, ELSTextDir dir, const CRect& rect) {
  CPoint p = dir == TEXTDIR_DOWNWARDS ? CPoint(rect.right, rect.top)
             : dir == TEXTDIR_UPWARDS ? CPoint(rect.left, rect.bottom)
                                      : CPoint(rect.left, rect.top);
  const UINT horizontal = align & kHorizontalBits;
  if (horizontal == TA_CENTER) {
    if (dir == TEXTDIR_HORIZONTAL) p.x = (rect.left + rect.right) / 2;
    else p.y = (rect.top + rect.bottom) / 2;
  } else if (horizontal == TA_RIGHT) {
    if (dir == TEXTDIR_HORIZONTAL) p.x = rect.right;
    else p.y = dir == TEXTDIR_DOWNWARDS ? rect.bottom : rect.top;
  }
  const UINT vertical = align & kVerticalBits;
  if (vertical == kVerticalBits) {
    if (lineHeight == 0) lineHeight = LineHeight(dc);
    const int room = Across(rect, dir);
    if (room > lineHeight) {
      const int d = (room - lineHeight) / 2;
      if (dir == TEXTDIR_HORIZONTAL) p.y += d;
      else p.x += dir == TEXTDIR_DOWNWARDS ? -d : d;
    }
    dc->SetTextAlign(align & ~kVerticalBits);
  } else if (vertical == TA_BOTTOM) {
    if (dir == TEXTDIR_HORIZONTAL) p.y = rect.bottom;
    else p.x = dir == TEXTDIR_DOWNWARDS ? rect.left : rect.right;
  }
  return p;
}

int GetCountString(CDC* dc, const CString& text, int width, TruncateStyle style) {
  int count = 0;
  for (int start = 0;;) {
    const CParagraph paragraph = ParagraphAt(text, start);
    CString line = paragraph.text;
    for (line.Trim(); Width(dc, line) > width; line.Trim()) {
      const int fit = GetBreakPos(dc, line, width, style);
      if (fit == 0) break;
      ++count;
      line = line.Mid(fit);
    }
    if (Width(dc, line) <= width) ++count;
    if (paragraph.next < 0) return count;
    start = paragraph.next;
    if (start == text.GetLength()) return count + 1;
  }
}

void DrawWithShadow(CDC* dc, CPoint origin, const CRect& clipRect, const CString& text,
                    const CShadowStyle* shadow, const CDSize* offset, bool clip) {
  const int saved = clip ? dc->SaveDC() : 0;
  if (clip) dc->IntersectClipRect(&clipRect);
  const auto draw = [&](int dx, int dy) {
    CRect moved(clipRect.left + dx, clipRect.top + dy, clipRect.right + dx, clipRect.bottom + dy);
    dc->ExtTextOut(origin.x + dx, origin.y + dy, ETO_CLIPPED, &moved, text, text.GetLength());
  };
  if (shadow && shadow->style != SHADOW_NONE) {
    const int dx = offset ? static_cast<int>(std::lround(offset->cx)) : 0;
    const int dy = offset ? static_cast<int>(std::lround(offset->cy)) : 0;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // The copies of a continuous shadow step out to the offset; raised and sunken ones add the
    // same steps the other way in the other colour.
    const auto steps = [&](int sign) {
      for (int k = 1; k <= n; ++k) draw(sign * (k * dx / n), sign * (k * dy / n));
    };
    const COLORREF previous = dc->SetTextColor(shadow->shadowColor);
    switch (shadow->style) {
      case SHADOW_CONTINUOUS_DROP: steps(1); break;
      case SHADOW_RAISED:
        steps(1);
        dc->SetTextColor(shadow->hiliteColor);
        steps(-1);
        break;
      case SHADOW_SUNKEN:
        dc->SetTextColor(shadow->hiliteColor);
        steps(1);
        dc->SetTextColor(shadow->shadowColor);
        steps(-1);
        break;
      default: draw(dx, dy);
    }
    dc->SetTextColor(previous);
  }
  draw(0, 0);
  if (clip) dc->RestoreDC(saved);
}

namespace {

// The line trimmed at its end and, while still too wide, rid of its leading spaces.
CString Fitted(CDC* dc, CString line, int room) {
  line.TrimRight();
  while (Width(dc, line) > room && line.GetLength() > 0 && line.GetAt(0) == u' ') line = line.Mid(1);
  return line;
}

// The band of one line at the start edge of the rectangle, and its steps across the lines.
CRect FirstBand(const CRect& r, int height, ELSTextDir dir) {
  if (dir == TEXTDIR_DOWNWARDS) return CRect(r.right - height, r.top, r.right, r.bottom);
  if (dir == TEXTDIR_UPWARDS) return CRect(r.left, r.top, r.left + height, r.bottom);
  return CRect(r.left, r.top, r.right, r.top + height);
}

void NextBand(CRect& band, int height, ELSTextDir dir) {
  const int dx = dir == TEXTDIR_DOWNWARDS ? -height : dir == TEXTDIR_UPWARDS ? height : 0;
  const int dy = dir == TEXTDIR_HORIZONTAL ? height : 0;
  band = CRect(band.left + dx, band.top + dy, band.right + dx, band.bottom + dy);
}

// How far the band's far edge lies beyond the rectangle's.
int Overshoot(const CRect& band, const CRect& r, ELSTextDir dir) {
  if (dir == TEXTDIR_DOWNWARDS) return r.left - band.left;
  if (dir == TEXTDIR_UPWARDS) return band.right - r.right;
  return band.bottom - r.bottom;
}

// Moves the rectangle in to a block of lines, for vertical centring (24) or bottom alignment (8).
void PlaceBlock(CRect& r, UINT vertical, int block, ELSTextDir dir) {
  const int room = Across(r, dir);
  if (room <= block || (vertical != kVerticalBits && vertical != TA_BOTTOM)) return;
  const int shift = vertical == kVerticalBits ? (room - block) / 2 : room - block;
  if (dir == TEXTDIR_DOWNWARDS) r.right -= shift;
  else if (dir == TEXTDIR_UPWARDS) r.left += shift;
  else r.top += shift;
}

}  // namespace

void DrawMultiText(CDC* dc, const CString& text, CRect& rect, UINT align, ELSTextDir dir,
                   TruncateStyle style, const CShadowStyle* shadow, const CDSize* offset, bool clip) {
  if (align == 0xFFFFFFFF) align = 0;
  const UINT previous = dc->SetTextAlign(align);
  const int height = LineHeight(dc);
  const int room = Along(rect, dir);
  const int slack = height / 3;
  if (Across(rect, dir) < 2 * height - slack || style == TRUNCATE_SINGLE_LINE) {
    CString line = ParagraphAt(text, 0).text;
    if (Width(dc, line) > room) line = Fitted(dc, line, room);
    DrawWithShadow(dc, GetMultiTextOrigin(dc, align, height, dir, rect), rect, line, shadow, offset, clip);
    dc->SetTextAlign(previous);
    return;
  }
  const UINT vertical = align & kVerticalBits;
  if (vertical == kVerticalBits || vertical == TA_BOTTOM)
    PlaceBlock(rect, vertical, GetCountString(dc, text, room, style) * height, dir);
  CRect band = FirstBand(rect, height, dir);
  for (int start = 0; start >= 0;) {
    const CParagraph paragraph = ParagraphAt(text, start);
    start = paragraph.next;
    for (CString rest = paragraph.text;;) {
      if (Overshoot(band, rect, dir) > slack) {
        start = -1;
        break;
      }
      CRect lineClip;
      lineClip.IntersectRect(band, rect);
      const CPoint origin = GetMultiTextOrigin(dc, align, height, dir, band);
      rest = Fitted(dc, rest, room);
      NextBand(band, height, dir);
      if (Width(dc, rest) <= room) {
        DrawWithShadow(dc, origin, lineClip, rest, shadow, offset, false);
        break;
      }
      const int fit = GetBreakPos(dc, rest, room, style);
      CString head = rest.Left(std::max(fit, 1));
      if (fit > 0) DrawWithShadow(dc, origin, lineClip, head.TrimRight(), shadow, offset, false);
      else DrawWithShadow(dc, origin, lineClip, head, nullptr, nullptr, true);
      rest = rest.Mid(std::max(fit, 1));
      rest.TrimLeft();
    }
  }
  dc->SetTextAlign(previous);
}
