#pragma once
// The Word document being built: page set-up, background, the fonts of the heading styles and the
// body. Lengths are points; the writer turns them into the units of the file format.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ooxml/Media.h"

namespace docx {

// Font settings of a style or of a run; members left unset are inherited.
struct CRunFormat {
  CString face;
  bool bold = false, italic = false, underline = false, strikeThrough = false;
  double size = 0;  // points; 0 keeps the inherited size
  std::optional<COLORREF> color;
  std::string characterStyle;  // a character style of the document, by id
};

struct CPageSetup {
  bool landscape = false;
  double pageWidth = 612, pageHeight = 792;  // Letter
  double leftMargin = 72, rightMargin = 72, topMargin = 72, bottomMargin = 72;
  double headerDistance = 36, footerDistance = 36;
  bool differentFirstPage = false;
};

// A picture of the document's media: inline in the text, or behind the text at the page's
// top left corner.
struct CPicture {
  int media = -1;
  double width = 0, height = 0;
  bool behindText = false;
};

// A run of text, a field whose shown result is the text, a line break or a picture.
struct CRun {
  CString text;
  CRunFormat format;
  std::string fieldCode;  // "PAGE", "NUMPAGES", ...; empty for plain text
  bool lineBreak = false;
  std::optional<CPicture> picture;
  std::string bookmark;  // the bookmark that spans the run, when not empty
  std::string link;      // the bookmark the run links to, when not empty
};

inline CRun TextRun(const CString& text, const CRunFormat& format) {
  CRun run;
  run.text = text;
  run.format = format;
  return run;
}

enum EAlignment { kLeft = 0, kCentre = 1, kRight = 2 };

struct CParagraph {
  EAlignment alignment = kLeft;
  int heading = 0;  // the heading style's level; 0 for body text
  double exactLineSpacing = 0;  // points; 0 keeps the style's spacing
  double rightTab = 0;  // a right-aligned tab stop with a dotted leader, points; 0 for none
  std::vector<CRun> runs;
};

enum EVertical { kTop, kMiddle, kBottom };

// A cell of a one-row table without borders.
struct CCell {
  EVertical vertical = kTop;
  int widthPercent = 0;  // 0 leaves the width to the word processor
  CParagraph paragraph;
};

// A table without borders.
struct CTable {
  std::vector<std::vector<CCell>> rows;
  double exactHeight = 0;  // of every row, points; 0 lets the rows grow with their text
};

// A paragraph of the body, or a table when one is set. A table can stand in a continuous section
// of its own with newspaper columns; it ends the body then.
struct CBlock {
  CParagraph paragraph;
  std::optional<CTable> table;
  int newspaperColumns = 0;
  // A table of contents over heading levels 1 and 2; the paragraphs are its shown result.
  std::vector<CParagraph> contents;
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

// The fill of every page: one colour, a gradient, a tiled texture or a picture stretched over
// the page.
struct CPageFill {
  enum EKind { kSolid, kGradient, kTexture, kPicture } kind = kSolid;
  COLORREF color = 0xFFFFFF;  // the solid colour, a gradient's first colour
  COLORREF color2 = 0xFFFFFF;  // a two-colour gradient's second colour
  int gradientStyle = 1;  // 1 horizontal ... 6 from the centre
  int variant = 1;  // 1 to 4
  bool twoColours = true;
  double degree = 0;  // one-colour gradients: 0 runs to black, 1 to white
  int media = -1;  // the texture or picture
};

class CWordDocument {
public:
  CPageSetup page;
  std::optional<CPageFill> background;  // none leaves the page white
  std::map<int, CHeadingStyle> headings;
  std::map<std::string, CRunFormat> characterStyles;  // by id
  CHeaderFooter header, footer;
  std::vector<CBlock> body;
  std::vector<ooxml::CMedia> media;
  CString title;  // the document's title property
};

}  // namespace docx
