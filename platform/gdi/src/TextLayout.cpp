#include "TextLayout.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x3000; }
bool isBreak(char16_t c) { return c == u'\n' || c == u'\r'; }
}  // namespace

size_t CTextLayout::inkEnd(std::u16string_view text, Piece piece) {
  size_t end = piece.end;
  while (end > piece.start && isSpace(text[end - 1])) --end;
  return end;
}

double CTextLayout::widthOf(const std::vector<double>& advances, std::u16string_view text, Piece piece, bool trailing) {
  const size_t end = trailing ? piece.end : inkEnd(text, piece);
  double w = 0;
  for (size_t i = piece.start; i < end; ++i) w += advances[i];
  return w;
}

// Greedy breaking: a line takes words while their ink fits; spaces after a word stay on its line;
// a word wider than the whole line is cut between characters.
void CTextLayout::breakLines(const std::vector<double>& adv, std::u16string_view text, double width, bool wrap,
                             std::vector<Piece>& lines) {
  lines.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && !isBreak(text[end])) ++end;
    size_t lineStart = start;
    double used = 0;
    size_t i = start;
    while (wrap && width > 0 && i < end) {
      size_t wordEnd = i;
      double ink = 0;
      while (wordEnd < end && !isSpace(text[wordEnd])) ink += adv[wordEnd++];
      size_t spaceEnd = wordEnd;
      double spaces = 0;
      while (spaceEnd < end && isSpace(text[spaceEnd])) spaces += adv[spaceEnd++];
      if (used + ink > width + 1e-9 && i > lineStart) {
        lines.push_back({lineStart, i});
        lineStart = i;
        used = 0;
        continue;
      }
      if (ink > width + 1e-9 && i == lineStart) {
        size_t cut = i;
        double w = 0;
        while (cut < wordEnd && (cut == i || w + adv[cut] <= width + 1e-9)) w += adv[cut++];
        if (cut < wordEnd) {
          lines.push_back({lineStart, cut});
          lineStart = i = cut;
          used = 0;
          continue;
        }
      }
      used += ink + spaces;
      i = spaceEnd;
    }
    lines.push_back({lineStart, end});
    if (end >= text.size()) break;
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    if (start == text.size()) break;
  }
}

// Units come off the end of the line until it fits, with room for an ellipsis when the trimming
// asks for one.
void CTextLayout::trim(Kept& kept, const std::vector<double>& adv, size_t start, const CFontFace& face, double em,
                       double width, StringTrimming trimming) {
  const bool dotted = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                      trimming == StringTrimmingEllipsisPath;
  const double dots = dotted ? face.Advances(u"\u2026", em)[0] : 0;
  while (kept.count > 0 && kept.width + dots > width + 1e-9) kept.width -= adv[start + --kept.count];
  if (!dotted) return;
  kept.ellipsis = true;
  kept.dots = dots;
  kept.width += dots;
}

CTextLine CTextLayout::line(const CFontFace& face, double em, std::u16string_view text, const std::vector<double>& adv,
                            Piece piece, const Kept& kept, double x, double top) {
  CTextLine line;
  line.start = piece.start;
  line.length = piece.end - piece.start;
  line.width = kept.width;
  line.text.assign(text.substr(piece.start, kept.count));
  line.advances.assign(adv.begin() + piece.start, adv.begin() + piece.start + kept.count);
  if (kept.ellipsis) {
    line.text += u'\u2026';
    line.advances.push_back(kept.dots);
  }
  line.x = x;
  line.top = top;
  line.baseline = top + face.Ascent(em);
  return line;
}

double CTextLayout::blockTop(const StringFormat& format, double height, double block) {
  const StringAlignment align = format.GetLineAlignment();
  if (height > 0 && align == StringAlignmentCenter) return (height - block) / 2;
  if (height > 0 && align == StringAlignmentFar) return height - block;
  if (height <= 0 && align == StringAlignmentCenter) return -block / 2;
  if (height <= 0 && align == StringAlignmentFar) return -block;
  return 0;
}

double CTextLayout::lineX(const StringFormat& format, double width, double pad, double kept) {
  if (format.GetAlignment() == StringAlignmentCenter) return width > 0 ? (width - kept) / 2 : -kept / 2;
  if (format.GetAlignment() == StringAlignmentFar) return width > 0 ? width - pad - kept : -kept - pad;
  return pad;
}

// Nothing trims or wraps a text measured in no bounds, so one without a hard break is one line
// as wide as its advances add up to, and needs neither an advance kept for each unit nor the
// line breaking.
bool CTextLayout::measureOneLine(const CFontFace& face, double em, std::u16string_view text, const StringFormat& format,
                                 CTextLayoutResult& result) {
  if (std::any_of(text.begin(), text.end(), isBreak)) return false;
  const bool trailing = (format.GetFlags() & StringFormatFlagsMeasureTrailingSpaces) != 0;
  const double pad = format.Typographic() ? 0 : em / 6;
  const double ink = face.Width(text.substr(0, trailing ? text.size() : inkEnd(text, Piece{0, text.size()})), em);
  const double x = lineX(format, 0, pad, ink);
  result.fitted = int(text.size());
  result.lineCount = 1;
  result.left = x - pad;
  result.top = blockTop(format, 0, result.lineSpacing);
  result.width = (x + ink + pad) - (x - pad);
  result.height = result.lineSpacing;
  return true;
}

CTextLayoutResult CTextLayout::Layout(const CFontFace& face, double em, std::u16string_view text, double width,
                                      double height, const StringFormat& format, bool withRuns) {
  CTextLayoutResult result;
  result.lineSpacing = face.LineSpacing(em);
  if (text.empty()) return result;
  if (!withRuns && width <= 0 && height <= 0 && measureOneLine(face, em, text, format, result)) return result;
  const int flags = format.GetFlags();
  const bool wrap = !(flags & StringFormatFlagsNoWrap);
  const bool trailing = (flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
  const double pad = format.Typographic() ? 0 : em / 6;
  const double inner = width > 0 ? std::max(0.0, width - 2 * pad) : 0;
  // Each thread lays its texts out in the same buffers, so that a text allocates only its lines.
  struct CBuffers {
    std::vector<double> advances;
    std::vector<Piece> pieces;
  };
  thread_local CBuffers t_buffers;
  CBuffers* buffers = &t_buffers;
  // An opaque value, so that the compiler keeps it rather than looking the thread's storage up
  // again (a call, from a library) at every use.
  asm("" : "+r"(buffers));
  std::vector<double>& adv = buffers->advances;
  std::vector<Piece>& pieces = buffers->pieces;
  face.Advances(text, em, adv);
  breakLines(adv, text, inner, wrap, pieces);
  if (height > 0) {
    const bool whole = (flags & StringFormatFlagsLineLimit) != 0;
    size_t keep = 0;
    while (keep < pieces.size() && (whole ? (keep + 1) * result.lineSpacing <= height + 1e-9
                                          : keep * result.lineSpacing < height - 1e-9))
      ++keep;
    if (keep == 0 && !whole) keep = std::min<size_t>(1, pieces.size());
    if (keep < pieces.size()) {
      pieces.resize(keep);
      if (keep > 0 && format.GetTrimming() != StringTrimmingNone) pieces.back().end = std::max(pieces.back().end, pieces.back().start);
    }
  }
  const double block = pieces.size() * result.lineSpacing;
  const double top = blockTop(format, height, block);
  double left = INFINITY, right = -INFINITY;
  if (withRuns) result.lines.reserve(pieces.size());
  for (size_t n = 0; n < pieces.size(); ++n) {
    const Piece p = pieces[n];
    Kept kept{p.end - p.start, widthOf(adv, text, p, trailing)};
    const bool cut = width > 0 && kept.width > inner + 1e-9 && (!wrap || n + 1 == pieces.size());
    const bool dropped = n + 1 == pieces.size() && p.end < text.size() && height > 0;
    if ((cut && format.GetTrimming() != StringTrimmingNone) ||
        (dropped && format.GetTrimming() >= StringTrimmingEllipsisCharacter))
      trim(kept, adv, p.start, face, em, inner, format.GetTrimming());
    result.fitted = int(p.end);
    const double x = lineX(format, width, pad, kept.width);
    left = std::min(left, x - pad);
    right = std::max(right, x + kept.width + pad);
    if (withRuns) result.lines.push_back(line(face, em, text, adv, p, kept, x, top + n * result.lineSpacing));
  }
  result.lineCount = pieces.size();
  if (pieces.empty()) left = right = 0;
  result.left = left;
  result.top = top;
  result.width = right - left;
  result.height = block;
  return result;
}
