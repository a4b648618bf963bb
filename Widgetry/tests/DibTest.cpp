// The device-independent bitmap: its row and block sizes, the nearest palette colour and its
// cache, the copies between images with their clipping, BMP files written and read back, and the
// damaged files it refuses without taking anything from them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "Widgetry/Dib.h"
#include "platform/gdi/CDC.h"

namespace {

void Put32(std::vector<BYTE>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = BYTE(v >> (8 * i));
}

// A BMP file of a w x h image: 8 bits with a grey palette, or 24 bits.
std::vector<BYTE> BmpFile(int w, int h, int bits) {
  const size_t palette = bits == 8 ? 1024 : 0, perLine = size_t((w * bits + 31) / 32 * 4);
  std::vector<BYTE> file(54 + palette + perLine * size_t(h), 0);
  file[0] = 'B', file[1] = 'M';
  Put32(file, 2, uint32_t(file.size()));
  Put32(file, 10, uint32_t(54 + palette));
  Put32(file, 14, 40);
  Put32(file, 18, uint32_t(w));
  Put32(file, 22, uint32_t(h));
  file[26] = 1;
  file[28] = BYTE(bits);
  for (size_t i = 0; i < palette / 4; ++i) file[54 + 4 * i] = file[55 + 4 * i] = file[56 + 4 * i] = BYTE(i);
  for (size_t i = 54 + palette; i < file.size(); ++i) file[i] = BYTE(i * 7);
  return file;
}

TEST(DibTest, RowsAreWholeWordsAndTheBlockHoldsHeaderPaletteAndRows) {
  struct Case {
    int width, height, bits, perLine;
    DWORD size;
  } const cases[] = {
      {33, 1, 1, 8, 40 + 8 + 8},
      {10, 2, 24, 32, 40 + 64},
      {16, 16, 8, 16, 1320},
      {3, 1, 4, 4, 40 + 64 + 4},
  };
  for (const Case& c : cases) {
    CDIB image;
    ASSERT_TRUE(image.Create(c.width, c.height, c.bits));
    EXPECT_EQ(image.BytesPerLine(), c.perLine) << c.width << "x" << c.bits;
    EXPECT_EQ(image.GetDIBSize(), c.size) << c.width << "x" << c.bits;
  }
  CDIB none;
  EXPECT_FALSE(none.Create(4, 4, 16)) << "only 1, 4, 8 and 24 bits";
  EXPECT_FALSE(none.IsValid());
}

TEST(DibTest, TheNearestColourIsWeightedAndCached) {
  EXPECT_EQ(CDIB::Distance(RGBQUAD{0, 0, 255, 0}, RGBQUAD{}), 195075u);
  CDIB image;
  ASSERT_TRUE(image.Create(2, 2, 8));
  std::vector<BYTE> triples(768, 0);
  for (int i = 0; i < 256; ++i) triples[size_t(3 * i)] = BYTE(i);  // reds
  image.SetPalette(triples.data());
  const RGBQUAD asked{0, 0, 101, 0};
  EXPECT_EQ(image.ClosestColor(asked), 101);
  // Asked again, the cache answers without looking at the palette.
  RGBQUAD moved[256] = {};
  std::memcpy(moved, image.GetPalette(), sizeof moved);
  std::swap(moved[101], moved[7]);
  std::memcpy(const_cast<RGBQUAD*>(image.GetPalette()), moved, sizeof moved);
  EXPECT_EQ(image.ClosestColor(asked), 101);
  // A conversion starts with an empty cache.
  CDIB source;
  ASSERT_TRUE(source.Create(2, 2, 8));
  std::vector<BYTE> one(768, 0);
  one[0] = 101;
  source.SetPalette(one.data());
  source.InitDIB(0);
  ASSERT_TRUE(image.Make8Bit(source));
  BYTE index = 0;
  image.GetPixel(1, 1, index);
  EXPECT_EQ(index, 7);
}

TEST(DibTest, CopiesBetweenImagesClipAndStretchEveryRowWhole) {
  CDIB source, target;
  ASSERT_TRUE(source.Create(10, 2, 8));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) source.SetPixel8(x, y, BYTE(x));
  ASSERT_TRUE(target.Create(25, 3, 8));
  target.InitDIB(0xFF);
  target.StretchBlt(0, 0, 25, 3, source, 0, 0, 10, 2);
  for (int y = 0; y < 3; ++y) {
    std::map<int, int> repeats;
    for (int x = 0; x < 25; ++x) {
      BYTE index = 0xFF;
      target.GetPixel(x, y, index);
      ++repeats[index];
    }
    EXPECT_EQ(repeats.count(0xFF), 0u) << "row " << y << " written whole";
    for (const auto& [index, count] : repeats) EXPECT_TRUE(count == 2 || count == 3) << index;
  }
  CDIB small;
  ASSERT_TRUE(small.Create(4, 1, 8));
  small.BitBlt(-3, 0, 10, 5, source, 0, 0);
  for (int x = 0; x < 4; ++x) {
    BYTE index = 0;
    small.GetPixel(x, 0, index);
    EXPECT_EQ(index, 3 + x) << "from source column 3 on";
  }
  // Far outside both images nothing is touched.
  small.BitBlt(100, 100, 10, 10, source, -50, -50);
  small.StretchBlt(2, 0, 1000, 1000, source, 9, 1, 1000, 1000);
  small.ExpandBlt(0, 0, 3, 3, source, 8, 0, 100, 100);
  BYTE last = 0;
  small.GetPixel(3, 0, last);
  EXPECT_EQ(last, 9);
}

TEST(DibTest, BmpFilesRoundTripAndOnlyBmpIsWritten) {
  QTemporaryDir folder;
  const CString path = CString(folder.filePath("image.bmp").toStdU16String().c_str());
  CDIB image;
  ASSERT_TRUE(image.Create(5, 3, 24));
  image.SetPixel(4, 0, RGB(10, 20, 30));
  ASSERT_TRUE(image.SaveDIB(path, CDIB::BMP));
  CDIB read;
  ASSERT_TRUE(read.OpenDIB(path));
  EXPECT_EQ(read.Width(), 5);
  EXPECT_EQ(read.GetPixel(4, 0), RGB(10, 20, 30));
  std::ifstream before(folder.filePath("image.bmp").toStdString(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(before)), {});
  EXPECT_FALSE(image.SaveDIB(path, CDIB::BitmapType(1)));
  std::ifstream after(folder.filePath("image.bmp").toStdString(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes) << "the file stays as it was";
}

TEST(DibTest, DamagedFilesAreRefusedWithNothingTaken) {
  struct Case {
    const char* what;
    std::vector<BYTE> file;
  };
  std::vector<Case> cases;
  const std::vector<BYTE> good = BmpFile(4, 4, 8);
  auto with = [&good](const char* what, auto change) {
    Case c{what, good};
    change(c.file);
    return c;
  };
  cases.push_back(with("no BM", [](auto& f) { f[0] = 'X'; }));
  cases.push_back(with("pixels cut short", [](auto& f) { f.resize(f.size() - 1); }));
  cases.push_back(with("palette cut short", [](auto& f) { f.resize(54 + 100); }));
  cases.push_back(with("run-length compressed", [](auto& f) { f[30] = 1; }));
  cases.push_back(with("16 bits", [](auto& f) { f[28] = 16; }));
  cases.push_back(with("no width", [](auto& f) { Put32(f, 18, 0); }));
  cases.push_back(with("negative height", [](auto& f) { Put32(f, 22, uint32_t(-4)); }));
  cases.push_back(with("a vast image", [](auto& f) { Put32(f, 18, 0x7FFFFFFF), Put32(f, 22, 0x7FFFFFFF); }));
  cases.push_back(with("pixels past the end", [](auto& f) { Put32(f, 10, uint32_t(f.size())); }));
  cases.push_back(with("a header larger than the file", [](auto& f) { Put32(f, 14, 0x10000); }));
  cases.push_back(with("a header too small", [](auto& f) { Put32(f, 14, 12); }));
  cases.push_back(Case{"only the file header", std::vector<BYTE>(good.begin(), good.begin() + 14)});
  for (const Case& c : cases) {
    CDIB image;
    ASSERT_TRUE(image.Create(2, 2, 8));
    EXPECT_FALSE(image.ReadBMP(c.file.data(), c.file.size())) << c.what;
    EXPECT_FALSE(image.IsValid()) << c.what;
  }
  CDIB image;
  EXPECT_TRUE(image.ReadBMP(good.data(), good.size()));
  EXPECT_EQ(image.PaletteColor(9), RGB(9, 9, 9));
  EXPECT_FALSE(image.OpenDIB(u"/nonexistent/image.bmp"));
}

TEST(DibTest, APackedBlockIsCheckedAgainstItsSize) {
  CDIB image;
  ASSERT_TRUE(image.Create(3, 2, 8));
  image.SetPixel8(2, 1, 77);
  HGLOBAL packed = image.GetDIBits();
  ASSERT_NE(packed, nullptr);
  CDIB copy(packed, 8);
  ASSERT_TRUE(copy.IsValid());
  BYTE index = 0;
  copy.GetPixel(2, 1, index);
  EXPECT_EQ(index, 77);
  HGLOBAL cut = GlobalReAlloc(GlobalCopy(packed), GlobalSize(packed) - 1, GMEM_MOVEABLE);
  CDIB refused(cut, 8);
  EXPECT_FALSE(refused.IsValid());
  GlobalFree(cut);
  GlobalFree(packed);
}

// A 2 x 2 image of four palette colours, drawn to a memory context and made a bitmap.
TEST(DibTest, TheImageIsStretchedOntoAContextAndMadeABitmap) {
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
  CDIB image;
  ASSERT_TRUE(image.Create(2, 2, 8));
  RGBQUAD palette[256] = {};
  for (int i = 0; i < 4; ++i) palette[i] = RGBQUAD{GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]), 0};
  image.SetPalette(palette);
  for (int i = 0; i < 4; ++i) image.SetPixel8(i % 2, i / 2, BYTE(i));
  const auto colourAt = [](const QImage& pixels, int x, int y) {
    const QRgb p = pixels.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  };

  CBitmap target;
  ASSERT_TRUE(target.CreateBitmap(8, 8));
  target.Pixels().fill(Qt::white);
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    image.StretchBlt(&dc, 1, 1, 4, 6, 0, 0, 2, 2);  // each pixel 2 wide, 3 high
    image.StretchBlt(&dc, 6, 0, 2, 2, 1, 1, 1, 1);  // the bottom right pixel alone
    image.StretchBlt(&dc, 0, 0, 0, 5, 0, 0, 2, 2);  // an empty rectangle draws nothing
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
  }
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(colourAt(target.Pixels(), 1 + x, 1 + y), colours[(y / 3) * 2 + x / 2]) << x << "," << y;
  EXPECT_EQ(colourAt(target.Pixels(), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(colourAt(target.Pixels(), 5, 1), RGB(255, 255, 255));
  for (int y = 0; y < 2; ++y)
    for (int x = 6; x < 8; ++x) EXPECT_EQ(colourAt(target.Pixels(), x, y), colours[3]) << x << "," << y;

  CDC reference;
  reference.CreateCompatibleDC(nullptr);
  std::unique_ptr<CBitmap> own(image.GetBitmap(&reference));
  CBitmap* temporary = image.GetTempBitmap(&reference);
  for (CBitmap* bitmap : {own.get(), temporary}) {
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetBitmapDimension().cx, 2);
    ASSERT_EQ(bitmap->GetBitmapDimension().cy, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colourAt(bitmap->Pixels(), i % 2, i / 2), colours[i]) << i;
  }
  EXPECT_EQ(CDIB().GetBitmap(&reference), nullptr);
  EXPECT_EQ(image.GetTempBitmap(nullptr), nullptr);
}

}  // namespace
