#pragma once
// The face file that draws a logical font, opened with FreeType: what GDI's font-data, outline
// text metrics, ABC-width and glyph-outline calls give on Windows, all in font units of the em
// square and unhinted. The file is the one fontconfig chooses for the face name, weight and
// italic flag, the choice the chart's measuring faces make.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/LogFont.h"

constexpr uint32_t GDI_ERROR = 0xFFFFFFFFu;
// The record kinds of a native glyph outline.
constexpr uint32_t TT_POLYGON_TYPE = 24;
constexpr uint16_t TT_PRIM_LINE = 1, TT_PRIM_QSPLINE = 2, TT_PRIM_CSPLINE = 3;

// Font units of the em square.
struct COutlineMetrics {
  uint32_t emSquare = 0;
  int32_t ascent = 0, descent = 0;  // above and below the baseline, both positive
  int32_t internalLeading = 0;
  int32_t capHeight = 0, xHeight = 0;
  int32_t underscorePosition = 0, underscoreSize = 0;  // the position is negative below the baseline
  int32_t strikeoutPosition = 0, strikeoutSize = 0;
  int32_t italicAngle = 0;  // tenths of a degree, negative for a face leaning right
  int32_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
  std::u16string familyName, fullName;
};

struct CGlyphWidths {
  int32_t a = 0;
  uint32_t b = 0;
  int32_t c = 0;
};

class COutlineFace {
public:
  explicit COutlineFace(const LOGFONT& font);
  // A font file in memory.
  explicit COutlineFace(std::vector<uint8_t> file);
  ~COutlineFace();
  COutlineFace(const COutlineFace&) = delete;
  COutlineFace& operator=(const COutlineFace&) = delete;

  bool IsOpen() const;
  // `table` is the tag as GDI takes it (the four tag bytes read little-endian), 0 for the whole
  // file. The bytes at `offset` of the table; GDI_ERROR when the face has no such table or the
  // range does not lie inside it. A size of 0 gives the table's length.
  uint32_t GetFontData(uint32_t table, uint32_t offset, void* buffer, uint32_t size) const;
  bool GetOutlineTextMetrics(COutlineMetrics& out) const;
  bool HasGlyph(char16_t ch) const;
  bool GetCharABCWidths(char16_t ch, CGlyphWidths& out) const;
  // The native outline: per contour a polygon header (byte count, TT_POLYGON_TYPE, start point)
  // and its curve records (kind, point count, points), points as 16.16 fixed values; empty when
  // the glyph has none.
  std::vector<uint8_t> GetGlyphOutline(char16_t ch) const;

  // The family fontconfig proposes to draw `ch` in place of the font's face; empty when no
  // installed face has it.
  static std::u16string FamilyFor(char16_t ch, const LOGFONT& font);

private:
  struct CImpl;
  std::unique_ptr<CImpl> m;
};
