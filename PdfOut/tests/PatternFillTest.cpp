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

}  // namespace
