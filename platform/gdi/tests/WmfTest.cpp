// Windows metafiles: conversion from enhanced metafiles, reading and playing.
#include <gtest/gtest.h>

#include <memory>

#include "Fixtures.h"
#include "TestCard.h"
#include "platform/CString.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/WmfPlayer.h"

using namespace Gdiplus;

namespace {

HENHMETAFILE Card() {
  Metafile metafile(static_cast<HDC>(nullptr), EmfTypeEmfOnly);
  {
    Graphics g(&metafile);
    testcard::Draw(g);
  }
  return metafile.GetHENHMETAFILE();
}

std::vector<uint8_t> WmfBits(HENHMETAFILE emf, int flags) {
  const UINT size = Metafile::EmfToWmfBits(emf, 0, nullptr, MM_ANISOTROPIC, flags);
  std::vector<uint8_t> bits(size);
  EXPECT_EQ(Metafile::EmfToWmfBits(emf, size, bits.data(), MM_ANISOTROPIC, flags), size);
  return bits;
}

// The records without their comment escapes, so the drawing records are what is played.
std::vector<uint8_t> WithoutEscapes(const std::vector<uint8_t>& wmf) {
  const size_t start = (wmf[0] == 0xD7 && wmf[1] == 0xCD) ? 22 + 18 : 18;
  std::vector<uint8_t> out(wmf.begin(), wmf.begin() + long(start));
  for (size_t at = start; at + 6 <= wmf.size();) {
    const size_t bytes = size_t(wmf[at] | (wmf[at + 1] << 8) | (wmf[at + 2] << 16)) * 2;
    const bool escape = wmf[at + 4] == 0x26 && wmf[at + 5] == 0x06;
    if (!escape) out.insert(out.end(), wmf.begin() + long(at), wmf.begin() + long(at + bytes));
    if (bytes == 6 && wmf[at + 4] == 0 && wmf[at + 5] == 0) break;
    at += bytes;
  }
  return out;
}

QImage Render(const std::vector<uint8_t>& bytes, int width, int height) {
  IStream* stream = CMemoryStream::Create(bytes);
  Image image(stream);
  stream->Release();
  EXPECT_EQ(image.GetLastStatus(), Ok);
  return image.Render(width, height);
}

}  // namespace

TEST(GdiWmf, ConvertedBitsCarryTheEnhancedMetafileAndItsExtent) {
  HENHMETAFILE emf = Card();
  ASSERT_NE(emf, nullptr);
  const auto wmf = WmfBits(emf, EmfToWmfBitsFlagsEmbedEmf | EmfToWmfBitsFlagsNoXORClip);
  MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(wmf.data(), wmf.size(), header));
  EXPECT_EQ(header.Type, MetafileTypeWmf);
  EXPECT_EQ(header.WmfHeader.mtSize * 2, wmf.size());
  EXPECT_EQ(header.Width, testcard::kWidth);
  EXPECT_EQ(header.Height, testcard::kHeight);
  std::vector<uint8_t> embedded;
  ASSERT_TRUE(CWmfPlayer::EmbeddedEmf(wmf, embedded));
  EXPECT_TRUE(embedded == emf->bytes);
  EXPECT_FALSE(CWmfPlayer::EmbeddedEmf(WmfBits(emf, 0), embedded));
  HMETAFILE handle = SetMetaFileBitsEx(UINT(wmf.size()), wmf.data());
  EXPECT_NE(handle, nullptr);
  DeleteMetaFile(handle);
  DeleteEnhMetaFile(emf);
}

TEST(GdiWmf, DrawingRecordsAloneDrawTheCard) {
  HENHMETAFILE emf = Card();
  const auto wmf = WmfBits(emf, EmfToWmfBitsFlagsEmbedEmf);
  const QImage full = Render(wmf, testcard::kWidth, testcard::kHeight);
  const QImage records = Render(WithoutEscapes(wmf), testcard::kWidth, testcard::kHeight);
  ASSERT_FALSE(records.isNull());
  // The simplified records keep the solid parts where they were: the checker image, the turned box
  // and the semi-transparent fill.
  for (auto [fx, fy] : {std::pair{2.8 / 4, 2.5 / 3}, std::pair{3.718 / 4, 2.839 / 3}, std::pair{1.95 / 4, 0.4 / 3}})
    EXPECT_TRUE(fixtures::Near(fixtures::At(full, fx, fy), fixtures::At(records, fx, fy), 48))
        << fx << "," << fy << " " << std::hex << fixtures::At(full, fx, fy) << " " << fixtures::At(records, fx, fy);
  DeleteEnhMetaFile(emf);
}

TEST(GdiWmf, Wmf2svgReadsTheConvertedBits) {
  if (!fixtures::HasTool("wmf2svg")) GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
  HENHMETAFILE emf = Card();
  fixtures::TempDir dir;
  ASSERT_TRUE(fixtures::Write(dir / "card.wmf", WmfBits(emf, EmfToWmfBitsFlagsEmbedEmf | EmfToWmfBitsFlagsNoXORClip)));
  ASSERT_EQ(std::system(("wmf2svg -o '" + (dir / "card.svg") + "' '" + (dir / "card.wmf") + "' 2>/dev/null").c_str()), 0);
  const auto svg = fixtures::Read(dir / "card.svg");
  const std::string text(svg.begin(), svg.end());
  EXPECT_NE(text.find("<path"), std::string::npos);
  EXPECT_NE(text.find("<image"), std::string::npos);
  DeleteEnhMetaFile(emf);
}

TEST(GdiWmf, LibreOfficeMetafilesDrawTheirShapes) {
  struct Case {
    const char* name;
    bool stripEscapes;
  };
  for (const Case& c : {Case{"shapes.emf", false}, Case{"shapes.wmf", false}, Case{"shapes.wmf", true}}) {
    auto bytes = fixtures::Read(fixtures::Path(c.name));
    ASSERT_FALSE(bytes.empty()) << c.name;
    if (c.stripEscapes) bytes = WithoutEscapes(bytes);
    const std::string label = std::string(c.name) + (c.stripEscapes ? " records" : "");
    // Rendered as a picture and drawn through a graphics, as programs show it.
    Bitmap drawn(192, 96);
    {
      IStream* stream = CMemoryStream::Create(bytes);
      Image picture(stream);
      stream->Release();
      Graphics g(&drawn);
      EXPECT_EQ(g.DrawImage(&picture, RectF(0, 0, 192, 96)), Ok) << label;
    }
    for (const QImage& image : {Render(bytes, 192, 96), drawn.Pixels()}) {
      ASSERT_FALSE(image.isNull()) << label;
      EXPECT_TRUE(fixtures::Near(fixtures::At(image, 0.25, 0.29), qRgb(0xCC, 0x22, 0x22), 40)) << label;
      EXPECT_TRUE(fixtures::Near(fixtures::At(image, 0.73, 0.29), qRgb(0x22, 0xAA, 0x22), 40)) << label;
      EXPECT_TRUE(fixtures::Near(fixtures::At(image, 0.26, 0.85), qRgb(0x22, 0x22, 0xCC), 40)) << label;
      EXPECT_TRUE(fixtures::Near(fixtures::At(image, 0.62, 0.55), qRgb(0xFF, 0xFF, 0xFF), 40)) << label;
    }
  }
}

TEST(GdiWmf, DamagedMetafilePicturesReportThatTheyCannotBePlayed) {
  for (const char* name : {"shapes.emf", "shapes.wmf"}) {
    auto bytes = fixtures::Read(fixtures::Path(name));
    bytes.resize(bytes.size() / 2);
    IStream* stream = CMemoryStream::Create(bytes);
    Image picture(stream);
    stream->Release();
    ASSERT_EQ(picture.GetLastStatus(), Ok) << name << ": the header is whole";
    Bitmap canvas(192, 96);
    Graphics g(&canvas);
    EXPECT_EQ(g.DrawImage(&picture, RectF(0, 0, 192, 96)), GenericError) << name;
    EXPECT_EQ(std::unique_ptr<Image>(picture.GetThumbnailImage(64, 32)), nullptr) << name;
    EXPECT_EQ(picture.GetLastStatus(), GenericError) << name;
  }
}

TEST(GdiWmf, DamagedWindowsMetafilesGiveCleanErrors) {
  const auto wmf = fixtures::Read(fixtures::Path("shapes.wmf"));
  MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(wmf.data(), wmf.size(), header));
  std::vector<uint8_t> truncated(wmf.begin(), wmf.begin() + long(wmf.size() / 2));
  std::vector<uint8_t> emf;
  std::string error;
  EXPECT_FALSE(CWmfPlayer::ToEmf(WithoutEscapes(truncated), header, emf, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(CWmfPlayer::EmbeddedEmf(truncated, emf));
  EXPECT_FALSE(CMetafileInfo::Read(wmf.data(), 30, header));
}
