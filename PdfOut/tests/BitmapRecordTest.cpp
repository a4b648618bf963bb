// Bitmap transfer records: what each raster operation writes to the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixtures.h"

namespace {

using B = CEmfBuilder;

// A BITBLT of a 2 x 2 bitmap of 24-bit pixels to (10, 10) and 100 x 100 units.
std::vector<uint32_t> BitBlt(uint32_t rasterOp) {
  std::vector<uint32_t> fields = {0, 0, 110,     110, 10, 10,       100, 100, rasterOp, 0,   0, B::F(1),
                                  0, 0, B::F(1), 0,   0,  0xFFFFFF, 0,   100, 40,       140, 16};
  const std::vector<uint32_t> info = {40, 2, 2, 1 | (24u << 16), 0, 16, 0, 0, 0, 0};
  const std::vector<uint32_t> bits = {0x00FF0000, 0x0000FFFF, 0x00FF00FF, 0x0000FF00};
  fields.insert(fields.end(), info.begin(), info.end());
  fields.insert(fields.end(), bits.begin(), bits.end());
  return fields;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BitmapRecordTest, RasterOperationsReachThePage) {
  struct Case {
    const char* name;
    uint32_t rasterOp;
    size_t images;    // image objects in the file
    bool fill;        // the destination is filled, with no image
    bool fromRaster;  // the image holds the rendered pixels, not the 2 x 2 bitmap
  };
  const Case cases[] = {
      {"source copy", 0xCC0020, 1, false, false}, {"not source copy", 0x330008, 1, false, false},
      {"blackness", 0x42, 0, true, false},        {"whiteness", 0xFF0062, 0, true, false},
      {"destination", 0xAA0029, 0, false, false}, {"source and", 0x8800C6, 1, false, true},
  };
  for (const Case& c : cases) {
    std::string file;
    const std::string drawing = Drawing(PageContent(B().Record(emr::BITBLT, BitBlt(c.rasterOp)).Bytes(), &file));
    EXPECT_EQ(Count(file, "/Subtype /Image"), c.images) << c.name << "\n" << drawing;
    EXPECT_EQ(Count(drawing, " Do\n"), c.images) << c.name;
    EXPECT_EQ(drawing.find("f\n") != std::string::npos, c.fill) << c.name << "\n" << drawing;
    if (c.images)
      EXPECT_EQ(file.find("/Width 2\n") == std::string::npos && file.find("/Width 2 ") == std::string::npos,
                c.fromRaster)
          << c.name;
  }
}

TEST(BitmapRecordTest, InvertedAndPlainDrawsOfOneBitmapAreTwoImages) {
  std::string file;
  PageContent(B().Record(emr::BITBLT, BitBlt(0xCC0020))
                  .Record(emr::BITBLT, BitBlt(0x330008))
                  .Record(emr::BITBLT, BitBlt(0xCC0020))
                  .Bytes(),
              &file);
  EXPECT_EQ(Count(file, "/Subtype /Image"), 2u);
}

TEST(BitmapRecordTest, RenderedPixelsCutByThePageEdgeKeepTheirSize) {
  std::vector<uint32_t> fields = BitBlt(0x8800C6);
  fields[4] = 900;  // 100 of the 100 x 100 units lie past the page's right edge at 1000
  fields[6] = 200;
  const std::string drawing = Drawing(PageContent(B().Record(emr::BITBLT, fields).Bytes()));
  EXPECT_NE(drawing.find("1 0 0 1 900 10 cm\n100 0 0 100 0 0 cm\n"), std::string::npos) << drawing;
}

// The 2 x 2 bitmap of BitBlt after `fixed` words of a record, with its offsets set; `mask`
// gives it the same bitmap as its mask.
std::vector<uint32_t> WithBitmap(std::vector<uint32_t> fixed, size_t offsets, bool mask) {
  const std::vector<uint32_t> blit = BitBlt(0xCC0020);
  const uint32_t start = uint32_t(8 + 4 * fixed.size());
  fixed[offsets] = start, fixed[offsets + 1] = 40, fixed[offsets + 2] = start + 40, fixed[offsets + 3] = 16;
  if (mask) fixed[offsets + 7] = start, fixed[offsets + 8] = 40, fixed[offsets + 9] = start + 40, fixed[offsets + 10] = 16;
  fixed.insert(fixed.end(), blit.end() - 14, blit.end());
  return fixed;
}

TEST(BitmapRecordTest, MaskedAndParallelogramBlits) {
  // MASKBLT: bounds, destination, raster operation, source origin, transform, background,
  // usage, the four bitmap fields, mask origin, usage and its four fields.
  std::vector<uint32_t> mask(30, 0);
  mask[4] = 10, mask[5] = 10, mask[6] = 100, mask[7] = 100, mask[8] = 0xCC0020, mask[11] = B::F(1), mask[14] = B::F(1);
  for (bool masked : {false, true}) {
    std::string file;
    const std::string drawing = Drawing(PageContent(B().Record(emr::MASKBLT, WithBitmap(mask, 19, masked)).Bytes(), &file));
    EXPECT_EQ(Count(drawing, " Do\n"), 1u) << drawing;
    // A masked blit shows the rendered page, not the bitmap itself.
    EXPECT_EQ(file.find("/Width 2\n") == std::string::npos, masked) << masked;
  }
  // PLGBLT: bounds, three points, source, transform, background, usage, bitmap and mask fields.
  std::vector<uint32_t> plg(33, 0);
  for (size_t i = 0; i < 6; ++i) plg[4 + i] = std::vector<uint32_t>{100, 100, 300, 150, 150, 300}[i];
  plg[12] = 2, plg[13] = 2, plg[14] = B::F(1), plg[17] = B::F(1);
  const std::string drawing = Drawing(PageContent(B().Record(emr::PLGBLT, WithBitmap(plg, 22, false)).Bytes()));
  EXPECT_NE(drawing.find("q\n200 50 50 200 100 100 cm\nq\n1 0 0 1 0 0 cm\n1 0 0 1 0 0 cm\n/"), std::string::npos)
      << drawing;
}

// A two-colour STRETCHDIBITS whose colour table holds the palette indexes 1 and 0 takes its
// colours from the palette selected when it is drawn, not from the one left at the page's end.
TEST(BitmapRecordTest, PaletteIndexesTakeTheSelectedPalettesColours) {
  const std::vector<uint32_t> blit = {0, 0, 110, 110, 10, 10, 0, 0, 2, 2, 80, 44, 124, 8, 1, 0xCC0020, 100, 100,
                                      40, 2, 2, 1 | 1u << 16, 0, 8, 0, 0, 2, 0, 1, 0x80, 0x40};
  std::string file;
  PageContent(B()
                  .Record(emr::CREATEPALETTE, {1, 0x300 | 2u << 16, 0x000000FF, 0x0000FF00})
                  .Record(emr::SELECTPALETTE, {1})
                  .Record(emr::STRETCHDIBITS, blit)
                  .Record(emr::SELECTPALETTE, {0x8000000F})  // DEFAULT_PALETTE
                  .Bytes(),
              &file);
  EXPECT_NE(file.find("/ColorSpace [/Indexed /DeviceRGB\n1<\n00FF00FF0000\n>]"), std::string::npos)
      << file.substr(file.find("/Subtype /Image"), 300);
}

TEST(BitmapRecordTest, ASourceCutToNothingDrawsNoImage) {
  // A STRETCHDIBITS of no source columns, and a BITBLT whose source starts past the bitmap.
  const std::vector<uint32_t> info = {40, 2, 2, 1 | (24u << 16), 0, 16, 0, 0, 0, 0};
  std::vector<uint32_t> stretch = {0, 0, 110, 110, 10, 10, 0, 0, 0, 2, 80, 40, 120, 16, 0, 0xCC0020, 100, 100};
  stretch.insert(stretch.end(), info.begin(), info.end());
  stretch.insert(stretch.end(), {0x00FF0000, 0x0000FFFF, 0x00FF00FF, 0x0000FF00});
  std::vector<uint32_t> blit = BitBlt(0xCC0020);
  blit[9] = 5;  // source x
  for (const auto& [type, fields] : {std::pair{emr::STRETCHDIBITS, stretch}, {emr::BITBLT, blit}}) {
    std::string file;
    PageContent(B().Record(type, fields).Bytes(), &file);
    EXPECT_NE(file.find("%%EOF"), std::string::npos) << type;
    EXPECT_EQ(file.find("/Subtype /Image"), std::string::npos) << type;
  }
}

// Destinations at the ends of the 32-bit range: their edges are worked out without overflow
// (the sanitizers of the test build stop at any).
TEST(BitmapRecordTest, DestinationsAtTheEndsOfTheRangeDrawWithoutOverflow) {
  std::vector<uint32_t> blit = BitBlt(0x8800C6);
  blit[4] = 0x7FFFFFF0, blit[5] = 0x80000000u, blit[6] = 0x7FFFFFFF, blit[7] = 0x80000001u;
  std::vector<uint32_t> frame = {0, 0, 10, 10, 48, 1, 0x7FFFFFFF, 0x7FFFFFFF, 32, 1, 1, 16,
                                 0x80000000u, 0x80000000u, 0x7FFFFFFF, 0x7FFFFFFF, 0x80000000u, 0x80000000u, 0x7FFFFFFF, 0x7FFFFFFF};
  CPDFDC dc;
  EXPECT_TRUE(dc.AddMetafileBytes(B()
                                      .Record(emr::CREATEBRUSHINDIRECT, {1, 0, 0, 0})
                                      .Record(emr::BITBLT, blit)
                                      .Record(emr::FRAMERGN, frame)
                                      .Bytes(),
                                  nullptr));
  EXPECT_FALSE(dc.SaveToBytes().empty());
}

TEST(BitmapRecordTest, DamagedBitmapOffsetsRefuseThePage) {
  std::vector<uint32_t> fields = BitBlt(0xCC0020);
  fields[19] = 4000;  // the header's offset lies past the record
  CPDFDC dc;
  EXPECT_FALSE(dc.AddMetafileBytes(B().Record(emr::BITBLT, fields).Bytes(), nullptr));
}

}  // namespace
