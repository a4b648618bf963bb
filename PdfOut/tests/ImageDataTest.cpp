#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dc/PDFDC.h"
#include "emf/Img.h"
#include "emf/ImgData.h"

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> 8 * i);
}

// A BITMAPINFOHEADER followed by `table` (colour entries or masks).
std::vector<uint8_t> Header(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0,
                            const std::vector<uint32_t>& table = {}, uint32_t used = 0) {
  std::vector<uint8_t> h(40 + 4 * table.size(), 0);
  Put32(h, 0, 40);
  Put32(h, 4, width);
  Put32(h, 8, static_cast<uint32_t>(height));
  h[12] = 1;
  h[14] = static_cast<uint8_t>(bits);
  Put32(h, 16, compression);
  Put32(h, 32, used);
  for (size_t i = 0; i < table.size(); ++i) Put32(h, 40 + 4 * i, table[i]);
  return h;
}

CImgPtr Make(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits, CImg::Fault* fault = nullptr) {
  return CImgPtr(CImg::Create(info.data(), info.size(), bits.data(), bits.size(), fault));
}

// Every row the source writes, joined.
std::vector<uint8_t> Rows(CImgData& data, const CPdfOptions& options = {}, int* count = nullptr) {
  std::vector<uint8_t> out;
  int rows = 0;
  bool lastSeen = false;
  data.WriteRows(options, [&](const uint8_t* bytes, size_t n, bool last) {
    EXPECT_FALSE(lastSeen);
    lastSeen = last;
    out.insert(out.end(), bytes, bytes + n);
    ++rows;
  });
  EXPECT_TRUE(rows == 0 || lastSeen);
  if (count) *count = rows;
  return out;
}

TEST(ImageBitmapTest, RefusesHeadersThatDoNotFitTheirRecord) {
  const std::vector<uint8_t> bits(64, 0);
  std::vector<uint8_t> shortHeader = Header(2, 2, 24);
  shortHeader.resize(30);
  std::vector<uint8_t> oversized = Header(2, 2, 24);
  Put32(oversized, 0, 400);
  const struct {
    std::vector<uint8_t> info;
    CImg::Fault fault;
  } cases[] = {
      {{}, CImg::NoHeader},
      {shortHeader, CImg::NoHeader},
      {oversized, CImg::NoHeader},  // claims more header than the record holds
      {Header(0, 2, 24), CImg::BadSize},
      {Header(-5, 2, 24), CImg::BadSize},
      {Header(2, 0, 24), CImg::BadSize},
      {Header(2, INT32_MIN, 24), CImg::BadSize},
      {Header(70000, 1, 1), CImg::BadSize},
      {Header(2, 2, 7), CImg::BadFormat},
      {Header(2, 2, 24, 1), CImg::BadFormat},   // RLE8 needs 8 bits
      {Header(2, -2, 8, 1), CImg::BadFormat},   // run-length rows are bottom-up
      {Header(2, 2, 8, 4), CImg::BadFormat},    // JPEG inside a DIB
      {Header(2, 2, 4, 0, {}, 17), CImg::BadPalette},
      {Header(2, 2, 24, 0, {}, 1000), CImg::BadPalette},
      {Header(60000, 60000, 32), CImg::TooLarge},
  };
  for (const auto& c : cases) {
    CImg::Fault fault = CImg::None;
    EXPECT_EQ(Make(c.info, bits, &fault), nullptr);
    EXPECT_EQ(fault, c.fault);
  }
  EXPECT_EQ(Make(Header(2, 2, 24), {}), nullptr);
}

TEST(ImageBitmapTest, ShortTablesAndBitsAreFilledAndTopDownRowsCount) {
  const auto img = Make(Header(3, 2, 8), {1, 2});
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->Info().size(), 1064u);
  EXPECT_EQ(img->Info()[1063], 0xFF);
  EXPECT_EQ(img->GetStride(), 4u);
  EXPECT_EQ(img->GetRowBytes(), 3u);
  EXPECT_EQ(img->Bits(), (std::vector<uint8_t>{1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(img->GetColourCount(), 256u);

  const auto top = Make(Header(1, -3, 24), std::vector<uint8_t>(12, 0));
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->IsTopDown());
  EXPECT_EQ(top->GetHeight(), 3);
  // A larger header form keeps only its first 40 bytes, with the colour table after it.
  std::vector<uint8_t> v5 = Header(1, 1, 1);
  Put32(v5, 0, 124);
  v5.resize(124, 0);
  for (uint8_t b : {1, 2, 3, 0, 4, 5, 6, 0}) v5.push_back(b);
  const auto big = Make(v5, {0x80, 0, 0, 0});
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Info().size(), 48u);
  EXPECT_EQ(big->Info()[44], 4);
}

TEST(ImageBitmapTest, EqualityGreyAndRgbOrder) {
  const std::vector<uint8_t> info = Header(2, 1, 24);
  const std::vector<uint8_t> grey = {7, 7, 7, 9, 9, 9, 0, 0}, colour = {1, 2, 3, 9, 9, 9, 0, 0};
  const auto a = Make(info, grey), b = Make(info, colour);
  EXPECT_TRUE(a->Equals(a->Info().data(), a->Info().size(), grey.data(), grey.size()));
  EXPECT_FALSE(a->Equals(b->Info().data(), b->Info().size(), colour.data(), colour.size()));
  EXPECT_TRUE(a->IsGrey());
  EXPECT_FALSE(b->IsGrey());
  b->ToRgbOrder();
  b->ToRgbOrder();  // once only
  EXPECT_EQ(b->Bits(), (std::vector<uint8_t>{3, 2, 1, 9, 9, 9, 0, 0}));
  b->Invert();
  EXPECT_EQ(b->Bits(), (std::vector<uint8_t>{252, 253, 254, 246, 246, 246, 0, 0}));

  // A table bitmap is grey by its entries, but only when the entries are colours.
  const auto indexed = Make(Header(1, 1, 1, 0, {0x000000, 0x808080}), {0, 0, 0, 0});
  EXPECT_FALSE(indexed->IsGrey());
  indexed->SetUsage(0);
  EXPECT_TRUE(indexed->IsGrey());
}

TEST(ImageBitmapTest, LookupOfAGreyTableInGrayMode) {
  std::vector<uint32_t> table;
  for (uint32_t i = 0; i < 256; ++i) table.push_back(i * 0x010101);
  const auto img = Make(Header(1, 1, 8, 0, table), {0, 0, 0, 0});
  img->SetUsage(0);
  CPdfOptions options;
  options.colorMode = 3;
  const std::vector<uint8_t> lookup = img->GetLookup(options, nullptr, false);
  ASSERT_EQ(lookup.size(), 256u);
  EXPECT_EQ(lookup[200], 200);
  const std::string text = CImg::LookupText(lookup, 1);
  EXPECT_EQ(text.substr(0, 5), "255<\n");
  std::vector<size_t> lengths;
  for (size_t at = 5, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lengths.push_back(end - at);
  EXPECT_EQ(lengths, (std::vector<size_t>{78, 76, 76, 76, 76, 76, 54}));
  EXPECT_EQ(text.back(), '>');

  // Colour entries are blue, green, red; the inverted image complements them.
  const auto two = Make(Header(1, 1, 1, 0, {0x0000FF, 0xFF8000}), {0, 0, 0, 0});
  two->SetUsage(0);
  EXPECT_EQ(two->GetLookup(CPdfOptions{}, nullptr, true), (std::vector<uint8_t>{255, 255, 0, 0, 127, 255}));
  EXPECT_TRUE(Make(Header(1, 1, 24), {0, 0, 0, 0})->GetLookup(CPdfOptions{}, nullptr, false).empty());
}

TEST(ImageDataTest, WidensSixteenAndThirtyTwoBitPixels) {
  const struct {
    std::vector<uint8_t> info;
    std::vector<uint8_t> bits;
    std::vector<uint8_t> rgb;
  } cases[] = {
      // 0x7C00 is red with five bits moved to the top of the byte.
      {Header(2, 1, 16), {0x00, 0x7C, 0xFF, 0x7F}, {0xF8, 0, 0, 0xF8, 0xF8, 0xF8}},
      {Header(1, 1, 16, 3, {0xF800, 0x07E0, 0x001F}), {0xE0, 0x07, 0, 0}, {0, 0xFC, 0}},
      {Header(1, 1, 32), {0x30, 0x20, 0x10, 0}, {0x10, 0x20, 0x30}},
      {Header(1, 1, 32, 3, {0xFF, 0xFF00, 0xFF0000}), {0x30, 0x20, 0x10, 0}, {0x30, 0x20, 0x10}},
      {Header(1, 1, 32, 3, {0, 0, 0}), {0x30, 0x20, 0x10, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto img = Make(c.info, c.bits);
    ASSERT_NE(img, nullptr);
    CImgData data(*img, nullptr, true);
    EXPECT_EQ(data.GetEffectiveBitCount(), 24);
    EXPECT_EQ(Rows(data), c.rgb);
  }
}

TEST(ImageDataTest, RunLengthDecodingStaysInsideTheBitmap) {
  const struct {
    const char* name;
    uint16_t bits;
    std::vector<uint8_t> data;
    std::vector<uint8_t> rows;  // two rows of 4 pixels, bottom first
  } cases[] = {
      {"encoded and absolute runs", 8, {2, 5, 0, 3, 1, 2, 3, 0, 0, 0, 4, 9}, {5, 5, 1, 2, 9, 9, 9, 9}},
      {"delta skips pixels", 8, {0, 2, 2, 1, 1, 7, 0, 1}, {0, 0, 0, 0, 0, 0, 7, 0}},
      {"end of bitmap stops", 8, {1, 4, 0, 1, 3, 6}, {4, 0, 0, 0, 0, 0, 0, 0}},
      {"runs past the row are cut", 8, {200, 3, 0, 0, 255, 8}, {3, 3, 3, 3, 8, 8, 8, 8}},
      {"delta beyond the bitmap", 8, {0, 2, 250, 250, 2, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"absolute run beyond the data", 8, {0, 40, 1, 2}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"four-bit runs", 4, {3, 0x12, 0, 0, 0, 3, 0xAB, 0xC0}, {0x12, 0x10, 0xAB, 0xC0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto img = Make(Header(4, 2, c.bits, c.bits == 8 ? 1 : 2), c.data);
    ASSERT_NE(img, nullptr);
    CImgData data(*img, nullptr, false);
    int rows = 0;
    const std::vector<uint8_t> out = Rows(data, {}, &rows);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(out, c.rows);
  }
}

TEST(ImageDataTest, SubRectanglesStartInsideTheRows) {
  // 24 bits: a source x of 10 starts each row 30 bytes in.
  std::vector<uint8_t> bits(36 * 2);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i);
  const auto wide = Make(Header(12, 2, 24), bits);
  const CImgSourceRect part{10, 1, 2, 1};
  CImgData data(*wide, &part, false);
  EXPECT_TRUE(data.IsSubRect());
  EXPECT_EQ(Rows(data), (std::vector<uint8_t>{66, 67, 68, 69, 70, 71}));

  // 4 bits: a source x of 3 shifts the row by 12 bits.
  const auto packed = Make(Header(8, 1, 4), {0x01, 0x23, 0x45, 0x67});
  const CImgSourceRect nibbles{3, 0, 4, 1};
  CImgData shifted(*packed, &nibbles, false);
  EXPECT_EQ(Rows(shifted), (std::vector<uint8_t>{0x34, 0x56}));

  // A rectangle reaching beyond the bitmap is cut to it; one wholly outside writes nothing.
  const CImgSourceRect beyond{6, 0, 100, 50};
  CImgData cut(*packed, &beyond, false);
  EXPECT_EQ(cut.GetWidth(), 2);
  EXPECT_EQ(Rows(cut), (std::vector<uint8_t>{0x67}));
  const CImgSourceRect outside{40, 0, 4, 1};
  CImgData none(*packed, &outside, false);
  EXPECT_TRUE(Rows(none).empty());
}

TEST(ImageDataTest, ColourModesConvertDirectPixels) {
  // Blue, green, red bytes of red 200, green 100, blue 40.
  const auto img = Make(Header(1, 1, 24), {40, 100, 200, 0});
  const struct {
    int mode;
    std::vector<uint8_t> out;
  } cases[] = {
      {0, {40, 100, 200}},  // mode 0 writes the rows as stored
      {1, {55, 155, 215}},
      {2, {40, 100, 200}},  // a colour pixel stays as it is
      {3, {123}},
      {4, {132}},
  };
  for (const auto& c : cases) {
    CPdfOptions options;
    options.colorMode = c.mode;
    CImgData data(*img, nullptr, false);
    EXPECT_EQ(Rows(data, options), c.out) << c.mode;
  }
}

// Premultiplied blue, green, red, alpha pixels: colours divided back, coverage scaled by the
// record's constant alpha; a bitmap without alpha is covered by the constant alone.
TEST(ImageDataTest, BlendedPixelsSplitIntoColoursAndCoverage) {
  const std::vector<uint8_t> bits = {0, 50, 100, 128, 10, 20, 30, 255, 0, 0, 0, 0, 40, 40, 40, 64};
  CImgPtr img = Make(Header(2, 2, 32), bits);
  ASSERT_TRUE(img);
  std::vector<uint8_t> rgb, coverage;
  CImgData(*img, nullptr, false).SplitAlpha(255, true, rgb, coverage);
  EXPECT_EQ(rgb, (std::vector<uint8_t>{199, 100, 0, 30, 20, 10, 0, 0, 0, 159, 159, 159}));
  EXPECT_EQ(coverage, (std::vector<uint8_t>{128, 255, 0, 64}));
  const CImgSourceRect right{1, 0, 1, 2};
  CImgData(*img, &right, false).SplitAlpha(128, true, rgb, coverage);
  EXPECT_EQ(rgb, (std::vector<uint8_t>{30, 20, 10, 159, 159, 159}));
  EXPECT_EQ(coverage, (std::vector<uint8_t>{128, 32}));
  CImgPtr opaque = Make(Header(2, 1, 24), std::vector<uint8_t>(8, 90));
  ASSERT_TRUE(opaque);
  CImgData(*opaque, nullptr, false).SplitAlpha(77, true, rgb, coverage);
  EXPECT_TRUE(rgb.empty());
  EXPECT_EQ(coverage, (std::vector<uint8_t>{77, 77}));
}

}  // namespace
