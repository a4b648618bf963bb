#pragma once
// Line breaking and placement of text in a layout rectangle, as GDI+ string formats ask: word
// wrap, hard breaks, alignments, trimming, trailing spaces, padding and line limits. All lengths
// are in the units of the em size.
#include <string_view>
#include <vector>

#include "FontFace.h"
#include "platform/gdi/StringFormat.h"

struct CTextLine {
  size_t start = 0, length = 0;     // the units drawn
  double x = 0, top = 0, baseline = 0, width = 0;
  std::vector<double> advances;     // per unit drawn
  std::u16string text;              // the units drawn (an ellipsis may end it)
};

struct CTextLayoutResult {
  std::vector<CTextLine> lines;
  double left = 0, top = 0, width = 0, height = 0;  // bounds, relative to the layout origin
  int fitted = 0;
  size_t lineCount = 0;
  double lineSpacing = 0;
};

class CTextLayout {
public:
  // `width` or `height` of 0 or less: no limit in that direction. Without `withRuns` the result
  // holds the bounds and the count of the lines but not the lines (measuring needs no more).
  static CTextLayoutResult Layout(const CFontFace& face, double em, std::u16string_view text, double width, double height,
                                  const Gdiplus::StringFormat& format, bool withRuns = true);

private:
  struct Piece { size_t start, end; };
  // What trimming leaves of a line: its first `count` units, then an ellipsis of `dots` if any.
  struct Kept {
    size_t count;
    double width;
    bool ellipsis = false;
    double dots = 0;
  };
  static void breakLines(const std::vector<double>& advances, std::u16string_view text, double width, bool wrap,
                         std::vector<Piece>& lines);
  // Where the piece ends without its trailing spaces.
  static size_t inkEnd(std::u16string_view text, Piece piece);
  static double widthOf(const std::vector<double>& advances, std::u16string_view text, Piece piece, bool trailing);
  // A drawn line: its units as kept, their advances, its place.
  static CTextLine line(const CFontFace& face, double em, std::u16string_view text, const std::vector<double>& advances,
                        Piece piece, const Kept& kept, double x, double top);
  // The top of a block of lines in a layout of `height`, and where a line of `kept` units' width
  // starts in one of `width` (0 or less: no limit, around the origin).
  static double blockTop(const Gdiplus::StringFormat& format, double height, double block);
  static double lineX(const Gdiplus::StringFormat& format, double width, double pad, double kept);
  // The bounds of a text measured without limits when it is one line; false when it is not.
  static bool measureOneLine(const CFontFace& face, double em, std::u16string_view text,
                             const Gdiplus::StringFormat& format, CTextLayoutResult& result);
  static void trim(Kept& kept, const std::vector<double>& advances, size_t start, const CFontFace& face, double em,
                   double width, Gdiplus::StringTrimming trimming);
};
