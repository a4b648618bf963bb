// PCX and TGA pictures converted into BMP pictures, from files and between streams.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <vector>

#include "ImgKit/CXImgConverter.h"
#include "ImgTestSupport.h"
#include "platform/ByteIO.h"

namespace {

QImage Converted(const char* fixture) {
  CXImgConverter converter;
  if (!converter.doLocalConv(FixtureW(fixture), true, false)) return QImage();
  return ImageOf(StreamContent(converter.getOleFile()));
}

TEST(ImgConversion, ImageMagickPicturesConvertWithEqualPixels) {
  const QImage truecolour(QString::fromStdString(FixturePath("src24.png")));
  const QImage palette(QString::fromStdString(FixturePath("src8.png")));
  ASSERT_FALSE(truecolour.isNull());
  EXPECT_TRUE(SamePixels(Converted("pcx24.pcx"), truecolour));
  EXPECT_TRUE(SamePixels(Converted("pcx8.pcx"), palette));
  EXPECT_TRUE(SamePixels(Converted("tga24rle.tga"), truecolour));
  EXPECT_TRUE(SamePixels(Converted("tga8rle.tga"), palette));
}

TEST(ImgConversion, UncompressedTrueColourOf32BitsIsRefused) {
  CXImgConverter converter;
  EXPECT_FALSE(converter.doLocalConv(FixtureW("tga32.tga"), true, false));
  EXPECT_EQ(converter.getOutFile(), nullptr);
}

TEST(ImgConversion, FileModeWritesAPrivateDibFile) {
  CXImgConverter converter;
  ASSERT_TRUE(converter.doLocalConv(FixtureW("pcx24.pcx"), false, false));
  const std::string path = ToUtf8(converter.getOutPath().str());
  const std::string name = path.substr(path.rfind('/') + 1);
  EXPECT_EQ(name.substr(0, 3), "~Im");
  EXPECT_EQ(name.substr(name.size() - 4), ".dib");
  struct stat folder;
  ASSERT_EQ(stat(path.substr(0, path.rfind('/')).c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(converter.getOleFile(), nullptr);
  EXPECT_FALSE(ImageOf(StreamContent(converter.getOutFile())).isNull());
}

struct TgaHeader {
  BYTE mapType, imageType;
  WORD mapLength;
  BYTE mapEntrySize;
  WORD width, height;
  BYTE depth, descriptor;
};

std::vector<BYTE> Tga(const TgaHeader& h, const std::vector<BYTE>& body) {
  CByteWriter out;
  out.U8(0);
  out.U8(h.mapType);
  out.U8(h.imageType);
  out.U16(0);
  out.U16(h.mapLength);
  out.U8(h.mapEntrySize);
  out.U32(0);
  out.U16(h.width);
  out.U16(h.height);
  out.U8(h.depth);
  out.U8(h.descriptor);
  out.Bytes(body.data(), body.size());
  return out.Data();
}

// Pixels top row first, 0xRRGGBB; empty when the conversion must fail.
std::vector<QRgb> ConvertedPixels(const std::vector<BYTE>& tga) {
  IStream* source = CMemoryStream::Create(tga);
  IStream* target = CMemoryStream::Create();
  CXImgConverter converter;
  std::vector<QRgb> pixels;
  if (converter.doIStreamConv(source, target, IMG_TGA)) {
    const QImage image = ImageOf(StreamContent(target));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
  }
  source->Release();
  target->Release();
  return pixels;
}

TEST(ImgConversion, TgaLayouts) {
  const QRgb red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  const struct {
    const char* what;
    TgaHeader header;
    std::vector<BYTE> body;
    std::vector<QRgb> pixels;
  } cases[] = {
      {"16-bit run-length, bottom-up", {0, 10, 0, 0, 2, 2, 16, 0}, {0x81, 0x00, 0x7C, 0x01, 0xE0, 0x03, 0x1F, 0x00},
       {green, blue, red, red}},
      {"16-bit uncompressed, top-down", {0, 2, 0, 0, 2, 1, 16, 0x20}, {0x00, 0x7C, 0x1F, 0x00}, {red, blue}},
      {"colour map of 16-bit entries, right-to-left", {1, 1, 2, 16, 2, 1, 8, 0x10}, {0x00, 0x7C, 0xE0, 0x03, 1, 0},
       {red, green}},
      {"8-bit grey run-length", {0, 11, 0, 0, 3, 1, 8, 0}, {0x82, 0x80}, {0x808080, 0x808080, 0x808080}},
      {"index outside the map is black", {1, 9, 1, 24, 2, 1, 8, 0}, {0xFF, 0, 0, 0x81, 7}, {0, 0}},
      {"truncated pixels", {0, 2, 0, 0, 2, 2, 24, 0}, {1, 2, 3}, {}},
      {"truncated run", {0, 10, 0, 0, 4, 1, 24, 0}, {0x83, 1, 2}, {}},
      {"huge size from a few bytes", {0, 10, 0, 0, 65535, 65535, 24, 0}, {0xFF, 1, 2, 3}, {}},
      {"32-bit true colour", {0, 2, 0, 0, 1, 1, 32, 0}, {1, 2, 3, 4}, {}},
      {"colour map of 32-bit entries", {1, 1, 1, 32, 1, 1, 8, 0}, {1, 2, 3, 4, 0}, {}},
      {"empty size", {0, 2, 0, 0, 0, 5, 24, 0}, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertedPixels(Tga(c.header, c.body)), c.pixels) << c.what;
}

TEST(ImgConversion, DamagedPcxIsRefused) {
  std::vector<BYTE> bytes;
  IStream* file = CFileStream::Open(FixtureW("pcx24.pcx"), CFileStream::eRead);
  bytes = StreamContent(file);
  file->Release();
  for (size_t cut : {size_t(10), size_t(128), bytes.size() / 2}) {
    IStream* source = CMemoryStream::Create(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
    IStream* target = CMemoryStream::Create();
    CXImgConverter converter;
    EXPECT_FALSE(converter.doIStreamConv(source, target, IMG_PCX)) << cut;
    source->Release();
    target->Release();
  }
}

TEST(ImgConversion, OtherTypesAreNotConverted) {
  CXImgConverter converter;
  EXPECT_FALSE(converter.doLocalConv(FixtureW("src24.png"), true, false));
  EXPECT_FALSE(converter.doURLConv(u"http://host/a.pcx", true, false));
  IStream* source = CMemoryStream::Create();
  EXPECT_FALSE(converter.doIStreamConv(source, source, IMG_PNG));
  source->Release();
}

}  // namespace
