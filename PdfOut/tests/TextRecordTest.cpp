#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>

#include "CommandOutput.h"
#include "FontFiles.h"
#include "PageFixtures.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/SolidBrush.h"

namespace {

using B = CEmfBuilder;
namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<uint32_t> Words(const CByteWriter& bytes) {
  std::vector<uint8_t> b = bytes.Data();
  while (b.size() % 4) b.push_back(0);
  std::vector<uint32_t> words(b.size() / 4);
  for (size_t i = 0; i < words.size(); ++i) words[i] = b[i * 4] | b[i * 4 + 1] << 8 | b[i * 4 + 2] << 16 | uint32_t(b[i * 4 + 3]) << 24;
  return words;
}

B& CreateFont(B& page, uint32_t index, const LOGFONTW& font) {
  CByteWriter fields;
  fields.U32(index);
  WriteLogFont(fields, font);
  return page.Record(emr::EXTCREATEFONTINDIRECTW, Words(fields)).Record(emr::SELECTOBJECT, {index});
}

struct CRun {
  int32_t x, y;
  uint32_t options;
  std::array<int32_t, 4> rect;
  std::u16string text;  // for the A form, each unit is one byte
  std::vector<int32_t> dx;
};

// EMRTEXT of each run at 36 + 40 * i (EXTTEXTOUT has one at 36), texts and widths after them.
std::vector<uint32_t> TextFields(const std::vector<CRun>& runs, bool poly, bool wide = true) {
  const uint32_t fixed = poly ? 40 + 40 * uint32_t(runs.size()) : 76;
  CByteWriter head, data;
  for (int i = 0; i < 4; ++i) head.I32(0);
  head.U32(1), head.U32(B::F(1)), head.U32(B::F(1));
  if (poly) head.U32(uint32_t(runs.size()));
  for (const CRun& run : runs) {
    head.I32(run.x), head.I32(run.y), head.U32(uint32_t(run.text.size()));
    head.U32(run.text.empty() ? 0 : fixed + uint32_t(data.Size()));
    for (char16_t c : run.text) wide ? data.U16(c) : data.U8(uint8_t(c));
    while (data.Size() % 4) data.U8(0);
    head.U32(run.options);
    for (int32_t v : run.rect) head.I32(v);
    head.U32(run.dx.empty() ? 0 : fixed + uint32_t(data.Size()));
    for (int32_t v : run.dx) data.I32(v);
  }
  head.Bytes(data.Data().data(), data.Size());
  return Words(head);
}

B TextPage(std::initializer_list<std::pair<uint32_t, std::vector<uint32_t>>> records) {
  B page(4);
  page.Record(emr::SETBKMODE, {1});
  CreateFont(page, 1, LogFont(u"Arial"));
  for (const auto& [type, fields] : records) page.Record(type, fields);
  return page;
}

const std::array<int32_t, 4> kNoRect{0, 0, -1, -1};

TEST(TextRecordTest, RecordsInTheContent) {
  const struct {
    const char* name;
    B page;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"an opaque rectangle without characters",
       TextPage({{emr::SETBKCOLOR, {0x0000FF}}, {emr::EXTTEXTOUTW, TextFields({{10, 10, 2, {10, 20, 110, 60}, u"", {}}}, false)}}),
       {"1 0 0 sc\n", "10 20 m\n110 20 l\n110 60 l\n10 60 l\nh\nf\n"},
       {"BT\n"}},
      {"an opaque background under the text",
       TextPage({{emr::SETBKMODE, {2}}, {emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"ab", {20, 20}}}, false)}}),
       {"10 40 m\n50 40 l\n50 62 l\n10 62 l\nh\nf\n0 w\n0 0 0 sc\nBT\n"},
       {}},
      {"centred: 50 units left of the reference point",
       TextPage({{emr::SETTEXTALIGN, {6 | 24}}, {emr::EXTTEXTOUTW, TextFields({{200, 40, 0, kNoRect, u"ab", {60, 40}}}, false)}}),
       {"1 0 0 -1 150 40 Tm\n", "[(\\1)-2444(\\2)]TJ\n"},
       {}},
      {"two texts with a colour between them share one text object and one Tf",
       TextPage({{emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"ab", {20, 20}}}, false)},
                 {emr::SETTEXTCOLOR, {0xFF0000}},
                 {emr::EXTTEXTOUTW, TextFields({{10, 80, 0, kNoRect, u"cd", {20, 20}}}, false)}}),
       {"0 0 1 sc\n"},
       {}},
      {"a glyph-index run of a POLYTEXTOUT is dropped",
       TextPage({{emr::POLYTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"kept", {9, 9, 9, 9}},
                                                 {10, 80, 0x10, kNoRect, u"gone", {9, 9, 9, 9}}}, true)}}),
       {"1 0 0 -1 10 58 Tm\n[(\\1)50(\\2)106(\\3)106(\\4)]TJ\nET\n"},
       {"\\5"}},
      {"a run without widths advances by its glyphs' widths",
       TextPage({{emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"ab", {}}}, false)}}),
       {"[(\\1)-0.2(\\2)]TJ\n"},
       {}},
      {"a clipped text", TextPage({{emr::EXTTEXTOUTW, TextFields({{10, 40, 4, {0, 0, 30, 50}, u"a", {20}}}, false)}}),
       {"q\n0 0 30 50 re W n\n", "ET\nQ\n"},
       {}},
  };
  for (const auto& c : cases) {
    const std::string content = Drawing(PageContent(c.page.Bytes()));
    for (const std::string& part : c.present) EXPECT_NE(content.find(part), std::string::npos) << c.name << ": " << part << "\n" << content;
    for (const std::string& part : c.absent) EXPECT_EQ(content.find(part), std::string::npos) << c.name << ": " << part << "\n" << content;
    EXPECT_LE(Count(content, "BT\n"), 1u) << c.name << "\n" << content;
    EXPECT_EQ(Count(content, "BT\n"), Count(content, "ET\n")) << c.name;
    EXPECT_LE(Count(content, " Tf\n"), 1u) << c.name << "\n" << content;
  }
}

// Text that becomes part of a path has no PDF form: its page is drawn as one rendered image.
TEST(TextRecordTest, TextInsideAPathBracketMakesThePageOneImage) {
  for (const bool inPath : {false, true}) {
    B page = TextPage({});
    if (inPath) page.Record(emr::BEGINPATH, {});
    page.Record(emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"outline", {}}}, false));
    if (inPath) page.Record(emr::ENDPATH, {}).Record(emr::STROKEANDFILLPATH, {0, 0, 999, 499});
    std::string file;
    const std::string content = Drawing(PageContent(page.Bytes(), &file));
    EXPECT_EQ(content.find("BT\n") != std::string::npos, !inPath) << content;
    EXPECT_EQ(Count(file, "/Subtype /Image"), inPath ? 1u : 0u) << content;
  }
}

// A lead byte and its trail byte are one character, as wide as the two bytes together.
TEST(TextRecordTest, DoubleByteTextBecomesOneCharacter) {
  B page(4);
  LOGFONTW font = LogFont(u"Droid Sans Fallback");
  font.lfCharSet = 128;  // Shift-JIS
  CreateFont(page, 1, font);
  page.Record(emr::EXTTEXTOUTA, TextFields({{10, 40, 0, kNoRect, u"\x82\xA0", {10, 12}}}, false, false));
  const std::string content = Drawing(PageContent(page.Bytes()));
  EXPECT_NE(content.find("10 40 m\n32 40 l\n"), std::string::npos) << content;
  EXPECT_NE(content.find("[(\\1)]TJ\n"), std::string::npos) << content;
  EXPECT_EQ(Count(content, "TJ"), 1u) << content;
}

// Weights come from the file as they stand; the largest and smallest still find a face.
TEST(TextRecordTest, ExtremeFontWeightsDrawWideText) {
  for (const LONG weight : {std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::min()}) {
    B page(4);
    LOGFONTW font = LogFont(u"Arial");
    font.lfWeight = weight;
    font.lfItalic = 1;
    CreateFont(page, 1, font);
    page.Record(emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"\u00e9t\u00e9", {}}}, false));
    EXPECT_NE(Drawing(PageContent(page.Bytes())).find("TJ"), std::string::npos) << weight;
  }
}

// A file of its own for the tools.
std::string Publish(const std::vector<uint8_t>& page, bool embed, const std::string& name) {
  CPDFDC dc;
  dc.Options().fontEmbedding = embed ? 1 : 0;
  EXPECT_TRUE(dc.AddMetafileBytes(page, nullptr));
  const fs::path path = fs::temp_directory_path() / ("pdfout-text-" + name + ".pdf");
  std::ofstream(path, std::ios::binary) << dc.SaveToBytes();
  return path.string();
}

std::string Squeezed(std::string text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::vector<uint8_t> Names() {
  return RecordPage([](Gdiplus::Graphics& g) {
    const Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
    const Gdiplus::Font bold(u"Arial", 14, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    const Gdiplus::Font plain(u"Arial", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    const Gdiplus::Font mono(u"Courier New", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    g.DrawString(u"Alice Smith (CEO)", -1, &bold, Gdiplus::PointF(10, 10), &black);
    g.DrawString(u"Head of Sales", -1, &plain, Gdiplus::PointF(10, 40), &black);
    g.DrawString(u"Room 1.23", -1, &mono, Gdiplus::PointF(10, 70), &black);
  });
}

TEST(TextPublishTest, TextIsSearchableInTheFacesItWasLaidOutWith) {
  const std::vector<uint8_t> page = Names();
  for (const bool embed : {false, true}) {
    const std::string file = Publish(page, embed, embed ? "names-embedded" : "names");
    EXPECT_NE(Shell("qpdf --check " + file).find("No syntax or stream encoding errors"), std::string::npos) << file;
    const std::string text = CommandOutput("pdftotext " + file + " -");
    for (const char* shown : {"Alice Smith (CEO)", "Head of Sales", "Room 1.23"}) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    const std::string fonts = CommandOutput("pdffonts " + file);
    if (!embed) {
      for (const char* name : {"LiberationSans-Bold", "LiberationSans ", "LiberationMono"}) {
        const size_t line = fonts.find(name);
        ASSERT_NE(line, std::string::npos) << name << "\n" << fonts;
        const std::string row = fonts.substr(line, fonts.find('\n', line) - line);
        EXPECT_TRUE(std::regex_search(row, std::regex("TrueType .* no +no +no"))) << row;
      }
    } else {
      size_t rows = 0;
      for (size_t at = fonts.find("FVL_abc_xyz"); at != std::string::npos; at = fonts.find("FVL_abc_xyz", at + 1)) {
        const std::string row = fonts.substr(at, fonts.find('\n', at) - at);
        EXPECT_TRUE(std::regex_search(row, std::regex("Type 1C .* yes +yes +no"))) << row;
        ++rows;
      }
      EXPECT_EQ(rows, 3u) << fonts;
    }
  }
  // The embedded programs draw the glyphs the named faces draw.
  const std::string named = Publish(page, false, "names"), embedded = Publish(page, true, "names-embedded");
  const std::string a = fs::temp_directory_path() / "pdfout-text-named", b = fs::temp_directory_path() / "pdfout-text-embedded";
  ASSERT_EQ(std::system(("pdftoppm -r 150 -singlefile -gray " + named + " " + a).c_str()), 0);
  ASSERT_EQ(std::system(("pdftoppm -r 150 -singlefile -gray " + embedded + " " + b).c_str()), 0);
  std::ifstream fa(a + ".pgm", std::ios::binary), fb(b + ".pgm", std::ios::binary);
  const std::string pa((std::istreambuf_iterator<char>(fa)), {}), pb((std::istreambuf_iterator<char>(fb)), {});
  ASSERT_EQ(pa.size(), pb.size());
  size_t dark = 0, differing = 0;
  for (size_t i = 16; i < pa.size(); ++i) {
    dark += uint8_t(pa[i]) < 128;
    differing += std::abs(int(uint8_t(pa[i])) - int(uint8_t(pb[i]))) > 96;
  }
  EXPECT_GT(dark, 500u);
  EXPECT_LT(differing, dark / 10) << "of " << dark << " dark pixels";
}

TEST(TextPublishTest, ThreeHundredDistinctCharactersMakeTwoSubsetsAndReadBack) {
  std::u16string run;
  for (char16_t c = 0x100; c < 0x180; ++c) run.push_back(c);
  for (char16_t c = 0x410; c < 0x450; ++c) run.push_back(c);
  for (char16_t c = 0x3B1; c <= 0x3C9; ++c) run.push_back(c);
  for (char16_t c = u'A'; c <= u'Z'; ++c) run.push_back(c);
  for (char16_t c = u'a'; c <= u'z'; ++c) run.push_back(c);
  for (char16_t c = 0x391; c <= 0x3A9; ++c)
    if (c != 0x3A2) run.push_back(c);
  for (char16_t c = u'0'; c <= u'9'; ++c) run.push_back(c);
  run.resize(300);
  const std::vector<uint8_t> page = RecordPage([&](Gdiplus::Graphics& g) {
    const Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
    // One run, small enough to stay on the page.
    const Gdiplus::Font font(u"DejaVu Sans", 1.2f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    g.DrawString(run.c_str(), int(run.size()), &font, Gdiplus::PointF(5, 20), &black);
  });
  const std::string file = Publish(page, false, "subsets");
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(Count(pdf, "/FontFile3 "), 2u);
  EXPECT_EQ(Count(CommandOutput("pdffonts " + file), "Type 1C"), 2u);
  EXPECT_EQ(Squeezed(CommandOutput("pdftotext " + file + " -")), ToUtf8(run));
}

// A run is one text-show array: glyphs whose advances are the font's widths follow one another
// in one string, and a number moves the next glyph where the record's advances put it, measured
// from the run's start. A font whose widths the reader does not take from the file keeps a
// move per glyph.
TEST(TextRecordTest, ARunIsOneArrayAdjustedToItsAdvances) {
  const struct {
    const char* name;
    int32_t height;
    const char16_t* face;
    int fontEmbedding;
    std::u16string text;
    std::vector<int32_t> dx;
    std::string expected;
  } cases[] = {
      {"advances that are the widths", -1000, u"Arial", 1, u"ab", {556, 556}, "[(\\1\\2)]TJ\n"},
      {"each rounding is made good by the next number", -30, u"Arial", 1, u"aaa", {17, 17, 17},
       "[(\\1)-10.7(\\1)-10.6(\\1)]TJ\n"},
      {"a named TrueType font codes its bytes", -1000, u"Arial", 0, u"ab", {600, 556}, "[(a)-44(b)]TJ\n"},
      {"a control character, which the font gives no width", -20, u"Arial", 0, u"a\x01" u"b", {12, 5, 11},
       "(a)Tj 12 0 Td\n(\x01)Tj 5 0 Td\n(b)Tj 11 0 Td\n"},
  };
  for (const auto& c : cases) {
    B page(4);
    page.Record(emr::SETBKMODE, {1});
    CreateFont(page, 1, LogFont(c.face, 400, false, c.height));
    std::u16string text = c.text;
    std::vector<int32_t> dx = c.dx;
    page.Record(emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, text, dx}}, false));
    const std::string content = Drawing(PageContent(page.Bytes(), nullptr, 0, c.fontEmbedding));
    EXPECT_NE(content.find(c.expected), std::string::npos) << c.name << "\n" << content;
  }
}

// Characters beyond one subset of a font built from outlines go to the next subset: the run
// changes font between two arrays.
TEST(TextRecordTest, ARunOverTwoSubsetsChangesFontBetweenItsArrays) {
  std::u16string text;
  for (char16_t ch = 0x100; ch < 0x180; ++ch) text += ch;
  for (char16_t ch = 0xC0; ch <= 0xFF; ++ch) text += ch;
  for (char16_t ch = 0x410; ch < 0x450; ++ch) text += ch;
  for (char16_t ch = 0x21; ch < 0x7F; ++ch) text += ch;
  ASSERT_GT(text.size(), CFE::kMaxChars);
  B page(4);
  page.Record(emr::SETBKMODE, {1});
  CreateFont(page, 1, LogFont(u"Arial"));
  page.Record(emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, text, std::vector<int32_t>(text.size(), 9)}}, false));
  const std::string content = Drawing(PageContent(page.Bytes()));
  EXPECT_EQ(Count(content, "]TJ\n"), 2u) << content;
  EXPECT_NE(content.find("]TJ\n/Font2 20 Tf\n["), std::string::npos) << content;
  EXPECT_EQ(Count(content, "Td\n"), 0u) << content;
}

// A clip is written only where the text under it can leave it: the glyphs' ink of a font built
// from outlines is known; a named font is drawn by the reader's own face, and a background or an
// underline reaches beyond the ink.
TEST(TextRecordTest, AClipIsWrittenOnlyWhereTheTextCanLeaveIt) {
  const struct {
    const char* name;
    std::array<int32_t, 4> clip;
    int fontEmbedding;
    uint32_t bkMode;
    bool underline;
    bool written;
  } cases[] = {
      {"the text well inside", {0, 0, 200, 100}, 1, 1, false, false},
      {"the clip cuts the text's end", {0, 0, 20, 100}, 1, 1, false, true},
      {"the clip cuts the capitals' tops", {0, 50, 200, 100}, 1, 1, false, true},
      {"the clip just holds the tallest letters", {0, 43, 200, 100}, 1, 1, false, false},
      {"the clip just cuts the tallest letters' tops", {0, 44, 200, 100}, 1, 1, false, true},
      {"a named font", {0, 0, 200, 100}, 0, 1, false, true},
      {"an opaque background", {0, 0, 200, 100}, 1, 2, false, true},
      {"an underline", {0, 0, 200, 100}, 1, 1, true, true},
  };
  for (const auto& c : cases) {
    B page(4);
    page.Record(emr::SETBKMODE, {c.bkMode});
    LOGFONTW font = LogFont(u"Arial");
    font.lfUnderline = c.underline;
    CreateFont(page, 1, font);
    page.Record(emr::SAVEDC, {});
    page.Record(emr::INTERSECTCLIPRECT, {B::I(c.clip[0]), B::I(c.clip[1]), B::I(c.clip[2]), B::I(c.clip[3])});
    page.Record(emr::EXTTEXTOUTW, TextFields({{10, 40, 0, kNoRect, u"Held", {12, 11, 5, 5}}}, false));
    page.Record(emr::RESTOREDC, {B::I(-1)});
    const std::string content = Drawing(PageContent(page.Bytes(), nullptr, 0, c.fontEmbedding));
    EXPECT_EQ(Count(content, "W* n\n"), c.written ? 1u : 0u) << c.name << "\n" << content;
    EXPECT_NE(content.find("TJ\n"), std::string::npos) << c.name << "\n" << content;
  }
}

}  // namespace
