#pragma once
// The Word document being built: page set-up, background, the fonts of the heading styles and the
// body. Lengths are points; the writer turns them into the units of the file format.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

namespace docx {

// Font settings of a style or of a run; members left unset are inherited.
struct CRunFormat {
  CString face;
  bool bold = false, italic = false, underline = false, strikeThrough = false;
  double size = 0;  // points; 0 keeps the inherited size
  std::optional<COLORREF> color;
};

struct CPageSetup {
  bool landscape = false;
  double pageWidth = 612, pageHeight = 792;  // Letter
  double leftMargin = 72, rightMargin = 72, topMargin = 72, bottomMargin = 72;
  double headerDistance = 36, footerDistance = 36;
  bool differentFirstPage = false;
};

// A run of text, or a field whose shown result is the text.
struct CRun {
  CString text;
  CRunFormat format;
  std::string fieldCode;  // "PAGE", "NUMPAGES", ...; empty for plain text
};

enum EAlignment { kLeft = 0, kCentre = 1, kRight = 2 };

struct CParagraph {
  EAlignment alignment = kLeft;
  std::vector<CRun> runs;
};

// A cell of a one-row table without borders.
struct CCell {
  bool bottom = false;  // aligned to the bottom of the row, else to the top
  int widthPercent = 0;  // 0 leaves the width to the word processor
  CParagraph paragraph;
};

// A header or a footer: one paragraph, or a one-row table when it has cells.
struct CHeaderFooter {
  CParagraph paragraph;
  std::vector<CCell> cells;
  bool used = false;
};

// A built-in heading style (levels 1 to 4) as the job formats it.
struct CHeadingStyle {
  CRunFormat font;
  bool centred = false;
  bool pageBreakBefore = false;
  bool noSpaceBefore = false;
};

class CWordDocument {
public:
  CPageSetup page;
  std::optional<COLORREF> background;  // a solid page colour; none leaves the page white
  std::map<int, CHeadingStyle> headings;
  CHeaderFooter header, footer;
  CString title;  // the document's title property
};

}  // namespace docx
