#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "FontFiles.h"
#include "cff/CffProgram.h"
#include "cff/OutlineFont.h"
#include "dc/FontManager.h"
#include "dc/PDFDC.h"
#include "pdf/PdfFont.h"
#include "platform/ByteIO.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A native outline written as the platform writes one: one polygon header and its records of
// 16.16 points.
class COutline {
public:
  COutline& Contour(int32_t x, int32_t y) {
    Close();
    m_start = m_out.Size();
    m_out.U32(0), m_out.U32(24), m_out.I32(x * 65536), m_out.I32(y * 65536);
    return *this;
  }
  COutline& Record(uint16_t kind, std::initializer_list<std::pair<int32_t, int32_t>> points) {
    m_out.U16(kind), m_out.U16(uint16_t(points.size()));
    for (const auto& [x, y] : points) m_out.I32(x * 65536), m_out.I32(y * 65536);
    return *this;
  }
  Bytes Done() {
    Close();
    return m_out.Data();
  }

private:
  void Close() {
    if (m_start == SIZE_MAX) return;
    Bytes bytes = m_out.Data();
    const uint32_t length = uint32_t(bytes.size() - m_start);
    for (int i = 0; i < 4; ++i) bytes[m_start + size_t(i)] = uint8_t(length >> (8 * i));
    m_out.Clear();
    m_out.Bytes(bytes.data(), bytes.size());
    m_start = SIZE_MAX;
  }
  CByteWriter m_out;
  size_t m_start = SIZE_MAX;
};

Bytes CharString(const Bytes& outline, int32_t a = 0, uint32_t b = 0, int32_t c = 0) {
  CSmbl glyph(u'x');
  glyph.a = a, glyph.b = b, glyph.c = c;
  glyph.AddContours(outline.data(), outline.size());
  CCharString out;
  glyph.BuildCharString(out);
  return out.Bytes();
}

TEST(CharStringTest, IntegersInTheirType2Forms) {
  const struct {
    int64_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x8B}},           {107, {0xF6}},          {-107, {0x20}},         {108, {0xF7, 0x00}},
      {-108, {0xFB, 0x00}},  {1131, {0xFA, 0xFF}},   {-1131, {0xFE, 0xFF}},  {1132, {0x1C, 0x04, 0x6C}},
      {-1132, {0x1C, 0xFB, 0x94}},
      // Beyond 16 bits: two halves and "add", never a wrapped value.
      {40000, {0x1C, 0x4E, 0x20, 0x1C, 0x4E, 0x20, 0x0C, 0x0A}},
  };
  for (const auto& c : cases) {
    CCharString out;
    out.PushInt(c.value);
    EXPECT_EQ(out.Bytes(), c.bytes) << c.value;
  }
  CCharString half;
  half.PushPoint(2.5, -2.5);
  EXPECT_EQ(half.Bytes(), (Bytes{0x8E, 0x89})) << "halves round up";
  // Points at a third of a unit: each is rounded where it lies, whatever the deltas before it.
  const Bytes thirds = CharString(COutline().Contour(0, 0).Record(2, {{1, 1}, {2, 0}}).Done(), 0, 2, 0);
  EXPECT_EQ(thirds, (Bytes{0x8D, 0x8B, 0x8B, 0x15, 0x8C, 0x8C, 0x8B, 0x8B, 0x8C, 0x8A, 0x08, 0x89, 0x8B, 0x8D, 0x8B,
                           0x89, 0x8B, 0x08, 0x0E}));
}

TEST(CharStringTest, SquareGlyph) {
  const Bytes square = COutline().Contour(0, 0).Record(1, {{100, 0}, {100, 100}, {0, 100}}).Done();
  const Bytes expected{0xEF, 0x8B, 0x8B, 0x15,                                // width, rmoveto
                       0xEF, 0x8B, 0x27, 0x8B, 0xEF, 0x8B, 0x08,              // to (100, 0)
                       0x8B, 0xEF, 0x8B, 0x27, 0x8B, 0xEF, 0x08,              // to (100, 100)
                       0x27, 0x8B, 0xEF, 0x8B, 0x27, 0x8B, 0x08,              // to (0, 100)
                       0x8B, 0x27, 0x8B, 0xEF, 0x8B, 0x27, 0x08, 0x0E};       // closed, endchar
  EXPECT_EQ(CharString(square, 0, 100, 0), expected);
  EXPECT_EQ(CharString({}), Bytes{0x0E}) << "a glyph without outline is endchar alone";
}

TEST(CharStringTest, ContoursFromNativeRecords) {
  {
    // Three quadratic points from S = (0, 0): two segments through the midpoint of P0 and P1.
    const Bytes outline = COutline().Contour(0, 0).Record(2, {{30, 60}, {90, 60}, {120, 0}}).Done();
    CSmbl glyph(u'q');
    glyph.AddContours(outline.data(), outline.size());
    ASSERT_EQ(glyph.Contours().size(), 1u);
    const auto& segments = static_cast<const CBzCntr&>(*glyph.Contours()[0]).Segments();
    ASSERT_EQ(segments.size(), 3u) << "two curves and the closing line";
    EXPECT_EQ(segments[0].End(), (CFPoint{60, 60}));
    EXPECT_NEAR(segments[0].Points()[0].x, 20, 1e-9);
    EXPECT_NEAR(segments[0].Points()[0].y, 40, 1e-9);
    EXPECT_EQ(segments[1].End(), (CFPoint{120, 0}));
    EXPECT_EQ(segments[2].End(), (CFPoint{0, 0}));
  }
  {
    // One quadratic point: the curve ends at the contour's start; no closing line follows.
    const Bytes outline = COutline().Contour(0, 0).Record(1, {{100, 0}}).Record(2, {{50, 80}}).Done();
    CSmbl glyph(u'q');
    glyph.AddContours(outline.data(), outline.size());
    const auto& segments = static_cast<const CBzCntr&>(*glyph.Contours()[0]).Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].End(), (CFPoint{0, 0}));
  }
  {
    // Cubic records, as faces with cubic outlines give them, are kept.
    const Bytes outline = COutline().Contour(0, 0).Record(3, {{0, 50}, {100, 50}, {100, 0}}).Done();
    CSmbl glyph(u'c');
    glyph.AddContours(outline.data(), outline.size());
    const auto& segments = static_cast<const CBzCntr&>(*glyph.Contours()[0]).Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].Points()[1], (CFPoint{100, 50}));
  }
  {
    // The second contour moves from where the first one ended.
    const Bytes two = COutline().Contour(0, 0).Record(1, {{10, 0}, {10, 10}}).Contour(20, 20).Record(1, {{30, 20}}).Done();
    const Bytes bytes = CharString(two);
    // ... 0x0E at the end; the second rmoveto is from (0, 0), where the first contour closed.
    const Bytes secondMove{0x9F, 0x9F, 0x15};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), secondMove.begin(), secondMove.end()), bytes.end());
  }
  {
    // A header whose byte count runs past the buffer is no contour.
    Bytes broken = COutline().Contour(0, 0).Record(1, {{10, 0}}).Done();
    broken[0] = 0xFF;
    CSmbl glyph(u'b');
    glyph.AddContours(broken.data(), broken.size());
    EXPECT_TRUE(glyph.Contours().empty());
  }
}

class CTestFont : public CBF {
public:
  explicit CTestFont(std::vector<std::pair<char16_t, Bytes>> glyphs) : CBF(nullptr, nullptr), m_glyphs(std::move(glyphs)) {}
  bool LoadMetrics() override { return true; }
  bool GetGlyphABC(CSmbl& glyph) override { return glyph.b = 100, true; }
  std::vector<uint8_t> GetGlyphOutline(char16_t ch) override {
    for (const auto& [c, outline] : m_glyphs)
      if (c == ch) return outline;
    return {};
  }
  int GetPaintType() const override { return 0; }

private:
  std::vector<std::pair<char16_t, Bytes>> m_glyphs;
};

bool Contains(const Bytes& bytes, const Bytes& part) { return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end(); }

TEST(CffProgramTest, PiecesOfTheProgram) {
  CTestFont font({{u'A', {}}, {u'B', {}}});
  font.underscorePosition = -150, font.underscoreSize = 50;
  font.GetGlyph(u'A'), font.GetGlyph(u'B');
  const Bytes program = NsCFF::CFFHelper(font).Build();
  ASSERT_GE(program.size(), 9u);
  EXPECT_EQ(Bytes(program.begin(), program.begin() + 3), (Bytes{1, 0, 4}));
  EXPECT_EQ(Bytes(program.begin() + 4, program.begin() + 9), (Bytes{0, 1, 1, 1, 1})) << "one empty name";
  EXPECT_TRUE(Contains(program, {0, 2, 1, 1, 2, 3, 'A', 'B', 0, 0})) << "String INDEX, then the empty Global Subr INDEX";
  EXPECT_TRUE(Contains(program, {0, 0x01, 0x87, 0x01, 0x88, 0, 2, 1, 2})) << "charset, then encoding";
  EXPECT_TRUE(Contains(program, {0x1E, 0x0A, 0x00, 0x1F})) << "FontMatrix 0.001";
  EXPECT_TRUE(Contains(program, {0xFB, 0x2A, 0x0C, 0x03})) << "UnderlinePosition -150";
  EXPECT_FALSE(Contains(program, {0x1D, 0x00, 0x7F, 0xFF, 0xFF})) << "the first pass's offsets are settled";

  struct CSink : NsCFF::ICFFStream {
    int GetOffSize() const override { return 1; }
    void SetOffSize(int) override {}
    void PutByte(uint8_t b) override { bytes.push_back(b); }
    size_t Tell() const override { return bytes.size(); }
    Bytes bytes;
  };
  const struct {
    double value;
    Bytes bytes;
  } reals[] = {{1.0 / 2048, {0x1E, 0x0A, 0x00, 0x04, 0x88, 0x28, 0x1F}}, {-150, {0xFB, 0x2A}}, {-2.5, {0x1E, 0xE2, 0xA5, 0xFF}},
               {0x7FFFFF, {0x1D, 0x00, 0x7F, 0xFF, 0xFF}}, {1e-7, {0x1E, 0x1C, 0x07, 0xFF}}};
  for (const auto& r : reals) {
    CSink sink;
    NsCFF::PutDictReal(sink, r.value);
    EXPECT_EQ(sink.bytes, r.bytes) << r.value;
  }
}

// FreeType reads every program back: the glyph count and each glyph's outline are those written.
TEST(CffProgramTest, FreeTypeReadsTheProgramsBack) {
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const struct {
    LOGFONTW font;
    std::u16string chars;
  } cases[] = {
      {LogFont(u"Arial"), u"Hé!o@ \u20AC"},
      {LogFont(u"Arial", 700, true), u"Ag&"},
      {LogFont(u"DejaVu Sans"), u"\u0416\u03A9\u0101"},
      {LogFont(u"Nimbus Sans"), u"Sa8"},  // cubic outlines
  };
  for (const auto& c : cases) {
    CFE entry;
    entry.font = c.font;
    entry.kind = CFE::Outline;
    CTTFont metrics(&entry, nullptr);
    ASSERT_TRUE(metrics.IsOpen() && metrics.LoadMetrics());
    for (char16_t ch : c.chars) metrics.GetGlyph(ch);
    const Bytes program = NsCFF::CFFHelper(metrics).Build();
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, program.data(), FT_Long(program.size()), 0, &face), 0);
    EXPECT_EQ(face->num_glyphs, FT_Long(c.chars.size() + 1));
    for (size_t k = 0; k < c.chars.size(); ++k) {
      const CSmbl& glyph = *metrics.Glyphs()[k];
      ASSERT_EQ(FT_Load_Glyph(face, FT_UInt(k + 1), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
      const FT_Outline& outline = face->glyph->outline;
      std::vector<CFPoint> written;
      for (const auto& contour : glyph.Contours()) {
        const auto& bz = static_cast<const CBzCntr&>(*contour);
        if (bz.Segments().empty()) continue;
        written.push_back(bz.Start());
        for (const CSpline& s : bz.Segments())
          for (int i = 0; i < 3; ++i) written.push_back(s.Points()[i]);
      }
      // FreeType drops a closing point that repeats the contour's start; every point it keeps
      // is one that was written, rounded: no rounding error adds up along a contour.
      ASSERT_LE(size_t(outline.n_points), written.size()) << char(c.chars[k]);
      size_t at = 0;
      for (int p = 0; p < outline.n_points; ++p) {
        const double x = double(outline.points[p].x), y = double(outline.points[p].y);
        while (at < written.size() && (std::abs(written[at].x - x) > 0.5 || std::abs(written[at].y - y) > 0.5)) ++at;
        ASSERT_LT(at, written.size()) << "glyph " << k << " point " << p << " (" << x << ", " << y << ")";
      }
      EXPECT_EQ(outline.n_contours == 0, written.empty()) << "glyph " << k;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

}  // namespace
