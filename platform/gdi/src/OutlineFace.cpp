#include "platform/gdi/OutlineFace.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H

#include "platform/ByteIO.h"
#include "platform/CString.h"
#include "platform/FixedText.h"

namespace {

// GDI's tag has the first tag byte lowest, FreeType's highest.
FT_ULong FreeTypeTag(uint32_t table) {
  return (table & 0xFF) << 24 | (table >> 8 & 0xFF) << 16 | (table >> 16 & 0xFF) << 8 | table >> 24;
}

// The pattern of a logical font: face name, weight and slant.
FcPattern* PatternOf(const LOGFONT& font) {
  FcPattern* pattern = FcPatternCreate();
  const std::string face = ToUtf8(FixedTextView(font.lfFaceName));
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.lfWeight > 0 ? font.lfWeight : 400));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  return pattern;
}

// The font configuration faces are chosen from: loaded once, and released at exit, as the
// implicit one is not.
FcConfig* Config() {
  static const struct CConfig {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~CConfig() {
      if (config) FcConfigDestroy(config);
    }
  } loaded;
  return loaded.config;
}

// The best match of a pattern; null when fontconfig has none.
FcPattern* Match(FcPattern* pattern) {
  FcConfigSubstitute(Config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = Config() ? FcFontMatch(Config(), pattern, &result) : nullptr;
  FcPatternDestroy(pattern);
  return match;
}

struct CPoint {
  FT_Pos x, y;
  char tag;  // FT_CURVE_TAG_ON, _CONIC or _CUBIC
};

void PutFixed(CByteWriter& out, FT_Pos v) { out.I32(int32_t(v * 65536)); }

// One contour as a polygon header and its records.
void WriteContour(CByteWriter& out, std::vector<CPoint> points) {
  size_t first = 0;
  while (first < points.size() && points[first].tag != FT_CURVE_TAG_ON) ++first;
  if (first == points.size()) {
    // Only control points: the curve passes through the midpoint of the last and the first.
    const CPoint& a = points.back();
    const CPoint& b = points.front();
    points.insert(points.begin(), CPoint{(a.x + b.x) / 2, (a.y + b.y) / 2, FT_CURVE_TAG_ON});
  } else {
    std::rotate(points.begin(), points.begin() + long(first), points.end());
  }
  CByteWriter records;
  std::vector<CPoint> pending, line;
  auto flush = [&](uint16_t kind, std::vector<CPoint>& list) {
    if (list.empty()) return;
    records.U16(kind);
    records.U16(uint16_t(list.size()));
    for (const CPoint& p : list) PutFixed(records, p.x), PutFixed(records, p.y);
    list.clear();
  };
  for (size_t i = 1; i <= points.size(); ++i) {
    const bool closing = i == points.size();
    const CPoint& p = closing ? points[0] : points[i];
    if (p.tag != FT_CURVE_TAG_ON) {
      flush(TT_PRIM_LINE, line);
      pending.push_back(p);
      continue;
    }
    if (pending.empty()) {
      if (!closing) line.push_back(p);  // the closing line is implied
      continue;
    }
    const uint16_t kind = pending.front().tag == FT_CURVE_TAG_CUBIC ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE;
    pending.push_back(p);
    flush(kind, pending);
  }
  flush(TT_PRIM_LINE, line);
  out.U32(uint32_t(16 + records.Size()));
  out.U32(TT_POLYGON_TYPE);
  PutFixed(out, points[0].x);
  PutFixed(out, points[0].y);
  out.Bytes(records.Data().data(), records.Size());
}

}  // namespace

struct COutlineFace::CImpl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint8_t> file;

  ~CImpl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  void Opened() {
    if (face && FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
      FT_Set_Charmap(face, face->charmaps[0]);
  }
  bool Load(char16_t ch) const {
    return FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
  }
};

COutlineFace::COutlineFace(const LOGFONT& font) : m(std::make_unique<CImpl>()) {
  if (FT_Init_FreeType(&m->library) != 0) return;
  FcPattern* match = Match(PatternOf(font));
  if (!match) return;
  FcChar8* path = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (FT_New_Face(m->library, reinterpret_cast<const char*>(path), index, &m->face) != 0) m->face = nullptr;
  }
  FcPatternDestroy(match);
  m->Opened();
}

COutlineFace::COutlineFace(std::vector<uint8_t> file) : m(std::make_unique<CImpl>()) {
  m->file = std::move(file);
  if (FT_Init_FreeType(&m->library) != 0) return;
  if (FT_New_Memory_Face(m->library, m->file.data(), FT_Long(m->file.size()), 0, &m->face) != 0) m->face = nullptr;
  m->Opened();
}

COutlineFace::~COutlineFace() = default;

bool COutlineFace::IsOpen() const { return m->face != nullptr; }

uint32_t COutlineFace::GetFontData(uint32_t table, uint32_t offset, void* buffer, uint32_t size) const {
  if (!m->face || !FT_IS_SFNT(m->face)) return GDI_ERROR;
  const FT_ULong tag = table ? FreeTypeTag(table) : 0;
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(m->face, tag, 0, nullptr, &length) != 0) return GDI_ERROR;
  if (size == 0) return uint32_t(length);
  // FreeType checks a read against the file only; the range must lie inside the table.
  if (offset > length || size > length - offset) return GDI_ERROR;
  FT_ULong wanted = size;
  if (FT_Load_Sfnt_Table(m->face, tag, FT_Long(offset), static_cast<FT_Byte*>(buffer), &wanted) != 0) return GDI_ERROR;
  return size;
}

bool COutlineFace::GetOutlineTextMetrics(COutlineMetrics& out) const {
  FT_Face face = m->face;
  if (!face || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  COutlineMetrics metrics;
  metrics.emSquare = face->units_per_EM;
  const bool windows = os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent);
  metrics.ascent = windows ? os2->usWinAscent : face->ascender;
  metrics.descent = windows ? os2->usWinDescent : -face->descender;
  metrics.internalLeading = metrics.ascent + metrics.descent - int32_t(metrics.emSquare);
  if (os2 && os2->version != 0xFFFF && os2->version >= 2) metrics.capHeight = os2->sCapHeight, metrics.xHeight = os2->sxHeight;
  metrics.underscorePosition = face->underline_position;
  metrics.underscoreSize = face->underline_thickness;
  if (os2 && os2->version != 0xFFFF) metrics.strikeoutPosition = os2->yStrikeoutPosition, metrics.strikeoutSize = os2->yStrikeoutSize;
  if (post) metrics.italicAngle = int32_t(std::lround(double(post->italicAngle) / 65536.0 * 10));
  metrics.boxLeft = int32_t(face->bbox.xMin), metrics.boxTop = int32_t(face->bbox.yMax);
  metrics.boxRight = int32_t(face->bbox.xMax), metrics.boxBottom = int32_t(face->bbox.yMin);
  const std::string family = face->family_name ? face->family_name : "";
  const std::string style = face->style_name ? face->style_name : "";
  metrics.familyName = FromUtf8(family).GetString();
  metrics.fullName = FromUtf8(style.empty() || style == "Regular" ? family : family + " " + style).GetString();
  out = std::move(metrics);
  return true;
}

bool COutlineFace::HasGlyph(char16_t ch) const { return m->face && FT_Get_Char_Index(m->face, ch) != 0; }

bool COutlineFace::GetCharABCWidths(char16_t ch, CGlyphWidths& out) const {
  if (!m->face || !m->Load(ch)) return false;
  const FT_Glyph_Metrics& g = m->face->glyph->metrics;
  out.a = int32_t(g.horiBearingX);
  out.b = uint32_t(std::max<FT_Pos>(0, g.width));
  out.c = int32_t(g.horiAdvance - g.horiBearingX - FT_Pos(out.b));
  return true;
}

std::vector<uint8_t> COutlineFace::GetGlyphOutline(char16_t ch) const {
  if (!m->face || !m->Load(ch) || m->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  const FT_Outline& outline = m->face->glyph->outline;
  CByteWriter out;
  int start = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int end = outline.contours[c];
    if (end < start || end >= outline.n_points) break;
    std::vector<CPoint> points;
    for (int i = start; i <= end; ++i)
      points.push_back({outline.points[i].x, outline.points[i].y, char(FT_CURVE_TAG(outline.tags[i]))});
    // A single point draws nothing.
    if (points.size() > 1) WriteContour(out, std::move(points));
    start = end + 1;
  }
  return out.Data();
}

std::u16string COutlineFace::FamilyFor(char16_t ch, const LOGFONT& font) {
  FcPattern* pattern = PatternOf(font);
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, ch);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcPattern* match = Match(pattern);
  if (!match) return {};
  std::u16string family;
  FcCharSet* chars = nullptr;
  FcChar8* name = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, ch) &&
      FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    family = FromUtf8(reinterpret_cast<const char*>(name)).GetString();
  FcPatternDestroy(match);
  return family;
}
