// Hatch brushes as tiling patterns: the pattern objects, their sharing, and the background
// GDI paints between the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixtures.h"
#include "pdf/PdfPattern.h"

namespace {

using B = CEmfBuilder;

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A red horizontal hatch filling a rectangle from brush origin (3, -5), in background mode `bkMode`.
std::vector<uint8_t> HatchedPage(uint32_t bkMode) {
  return B()
      .Record(emr::SETBRUSHORGEX, {3, B::I(-5)})
      .Record(emr::SETBKMODE, {bkMode})
      .Record(emr::SETBKCOLOR, {0x00FFFF})
      .Record(emr::CREATEBRUSHINDIRECT, {1, 2, 0x0000FF, 0})
      .Record(emr::SELECTOBJECT, {1})
      .Record(emr::SELECTOBJECT, {0x80000008})  // NULL_PEN
      .Record(emr::RECTANGLE, {100, 100, 600, 400})
      .Bytes();
}

TEST(HatchPatternTest, OffsetsAndKeysFollowTheBrushOrigin) {
  const struct {
    int32_t origin;
    int offset;
  } offsets[] = {{0, 0}, {3, 3}, {13, 5}, {-5, 3}, {-13, 3}, {-8, 8}};
  for (const auto& c : offsets) EXPECT_EQ(CPdfHatchPattern::Offset(c.origin), c.offset) << c.origin;
  EXPECT_EQ(CPdfHatchPattern::Key(7, 3, -5), 1u | 3u << 16 | 3u << 24);
}

TEST(HatchPatternTest, PagesWithOneHatchAndOriginShareOnePattern) {
  CPDFDC dc;
  dc.Options().compress = false;
  ASSERT_TRUE(dc.AddMetafileBytes(HatchedPage(1), nullptr));
  ASSERT_TRUE(dc.AddMetafileBytes(HatchedPage(1), nullptr));
  const std::string file = dc.SaveToBytes();
  EXPECT_EQ(Occurrences(file, "/Type/Pattern"), 1u) << file;
  EXPECT_NE(file.find("/PatternType 1/PaintType 2/TilingType 1\n/BBox[2 2 36 36]/XStep 32/YStep 32\n"), std::string::npos);
  EXPECT_NE(file.find("/G1 gs[]0 d 1 0 0 1 3 3 cm\n0 0 m 32 0 l h\n0 8 m 32 8 l h\n0 16 m 32 16 l h\n0 24 m 32 24 l h\nf\n"),
            std::string::npos);
  EXPECT_NE(file.find("[/Pattern /DeviceRGB]"), std::string::npos);
  EXPECT_EQ(Occurrences(file, "/ColorSpace1 cs 1 0 0 /Pattern1 scn\n"), 2u) << "one selection on each page";
  EXPECT_EQ(Occurrences(file, "/DeviceRGB cs %fill color space\n"), 2u);
}

TEST(HatchPatternTest, OpaqueBackgroundIsPaintedUnderTheLines) {
  for (uint32_t bkMode : {1u, 2u}) {
    const std::string drawing = Drawing(PageContent(HatchedPage(bkMode)));
    const size_t begin = drawing.find("q %OPAQUE begin\n/DeviceRGB cs\n1 1 0 sc\n");
    const size_t end = drawing.find("Q %OPAQUE end\n");
    const size_t pattern = drawing.find("/Pattern1 scn");
    EXPECT_EQ(begin != std::string::npos && end != std::string::npos, bkMode == 2) << drawing;
    // The hatch is selected first; the background's colour lives only inside its own bracket.
    if (bkMode == 2) EXPECT_LT(pattern, begin) << drawing;
    EXPECT_NE(drawing.find("f*\n", end == std::string::npos ? 0 : end), std::string::npos) << drawing;
  }
}

// A brush record of an 8 x 8 bitmap: a two-colour checker for CREATEMONOBRUSH, 24-bit pixels
// for CREATEDIBPATTERNBRUSHPT.
std::vector<uint32_t> PatternBrush(uint32_t type) {
  const bool mono = type == emr::CREATEMONOBRUSH;
  std::vector<uint32_t> info = {40, 8, 8, 1u | (mono ? 1u : 24u) << 16, 0, 0, 0, 0, 0, 0};
  if (mono) info.insert(info.end(), {0x123456, 0x654321});  // replaced by black and white
  const uint32_t rowWords = mono ? 1 : 6;
  std::vector<uint32_t> fields = {1, 0, 32, uint32_t(4 * info.size()), uint32_t(32 + 4 * info.size()), 8 * rowWords * 4};
  fields.insert(fields.end(), info.begin(), info.end());
  for (uint32_t row = 0; row < 8; ++row)
    for (uint32_t w = 0; w < rowWords; ++w) fields.push_back(mono ? (row % 2 ? 0x55u : 0xAAu) : 0x00FF0000u * (row < 4));
  return fields;
}

std::vector<uint8_t> PatternPage(uint32_t type, uint32_t rop2, int32_t originX) {
  return B()
      .Record(emr::SETBRUSHORGEX, {B::I(originX), 0})
      .Record(emr::SETTEXTCOLOR, {0x0000FF})
      .Record(emr::SETBKCOLOR, {0xFFFFFF})
      .Record(emr::SETROP2, {rop2})
      .Record(type, PatternBrush(type))
      .Record(emr::SELECTOBJECT, {1})
      .Record(emr::SELECTOBJECT, {0x80000008})  // NULL_PEN
      .Record(emr::RECTANGLE, {100, 100, 600, 400})
      .Bytes();
}

TEST(ImagePatternTest, BitmapBrushesRepeatTheirBitmapFromTheBrushOrigin) {
  EXPECT_EQ(CPdfImagePattern::Phase(10, 8), 2);
  EXPECT_EQ(CPdfImagePattern::Phase(-3, 8), 5);
  EXPECT_EQ(CPdfImagePattern::Phase(16, 8), 0);
  std::string file;
  const std::string drawing = Drawing(PageContent(PatternPage(emr::CREATEDIBPATTERNBRUSHPT, 13, 10), &file));
  EXPECT_NE(drawing.find("/Pattern cs /Pattern1 scn\n"), std::string::npos) << drawing;
  EXPECT_NE(file.find("/PatternType 1/PaintType 1/TilingType 1\n/BBox[1 -1 11 9]/XStep 8/YStep 8"), std::string::npos);
  // Turned upright: the bitmap's rows start at the bottom.
  EXPECT_NE(file.find("/ExtGState1 gs\n8 0 0 -8 2 8 cm\n/XObject1 Do\n"), std::string::npos)
      << file.substr(file.find("/PaintType 1"), 300);
  EXPECT_EQ(Occurrences(file, "/Subtype /Image"), 1u);
}

TEST(ImagePatternTest, TwoColourBrushesTakeTheTextAndBackgroundColours) {
  const struct {
    uint32_t rop2;
    const char* lookup;
  } cases[] = {{13, "1<\nFF0000FFFFFF\n>"}, {4, "1<\n00FFFF000000\n>"}};
  for (const auto& c : cases) {
    std::string file;
    PageContent(PatternPage(emr::CREATEMONOBRUSH, c.rop2, 0), &file);
    EXPECT_NE(file.find(c.lookup), std::string::npos) << c.rop2 << "\n" << file.substr(file.find("/Indexed"), 80);
  }
}

}  // namespace
