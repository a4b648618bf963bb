// Pictures: decoding within limits, encoders, saving through temporary files, metafile pictures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Fixtures.h"
#include "TestCard.h"
#include "platform/CString.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/gdi/Metafile.h"

using namespace Gdiplus;

namespace {
CLSID Encoder(const char16_t* mime) {
  for (const ImageCodecInfo& codec : ImageEncoderList())
    if (codec.MimeType == mime) return codec.Clsid;
  ADD_FAILURE() << "no encoder";
  return CLSID();
}

Bitmap Red(int w, int h) {
  Bitmap bitmap(w, h);
  Graphics g(&bitmap);
  SolidBrush red{Color(0xFFFF0000)};
  g.FillRectangle(&red, 0.0f, 0.0f, REAL(w), REAL(h));
  return bitmap;
}
}  // namespace

TEST(GdiImage, EveryEncoderWritesWhatItsDecoderReads) {
  UINT count = 0, size = 0;
  ASSERT_EQ(GetImageEncodersSize(&count, &size), Ok);
  std::vector<ImageCodecInfo> codecs(count);
  ASSERT_EQ(GetImageEncoders(count, size, codecs.data()), Ok);
  std::vector<std::u16string> mimes;
  for (const auto& c : codecs) mimes.push_back(c.MimeType);
  EXPECT_EQ(mimes, (std::vector<std::u16string>{u"image/bmp", u"image/jpeg", u"image/gif", u"image/tiff", u"image/png"}));
  fixtures::TempDir dir;
  Bitmap red = Red(12, 8);
  for (const auto& codec : codecs) {
    const std::string path = dir / "picture";
    ASSERT_EQ(red.Save(FromUtf8(path).GetString(), &codec.Clsid), Ok) << ToUtf8(codec.MimeType);
    Bitmap back(FromUtf8(path).GetString());
    ASSERT_EQ(back.GetLastStatus(), Ok) << ToUtf8(codec.MimeType);
    EXPECT_EQ(back.GetWidth(), 12u);
    Color c;
    back.GetPixel(6, 4, &c);
    EXPECT_NEAR(c.GetR(), 255, 8) << ToUtf8(codec.MimeType);
    EXPECT_NEAR(c.GetG(), 0, 8) << ToUtf8(codec.MimeType);
  }
}

TEST(GdiImage, FailedSavesLeaveTheExistingFile) {
  fixtures::TempDir dir;
  const std::string path = dir / "kept.png";
  ASSERT_TRUE(fixtures::Write(path, {1, 2, 3}));
  Bitmap red = Red(4, 4);
  CLSID unknown;
  unknown.Data1 = 12345;
  EXPECT_EQ(red.Save(FromUtf8(path).GetString(), &unknown), FileNotFound);
  EXPECT_EQ(fixtures::Read(path), (std::vector<uint8_t>{1, 2, 3}));
  const CLSID png = Encoder(u"image/png");
  EXPECT_NE(red.Save(FromUtf8(dir / "missing/folder/x.png").GetString(), &png), Ok);
  EXPECT_EQ(red.Save(FromUtf8(path).GetString(), &png), Ok);
  EXPECT_NE(fixtures::Read(path).size(), 3u);
  // Nothing but the picture is left in the folder.
  EXPECT_EQ(std::system(("test $(ls -A '" + dir.Path() + "' | wc -l) -eq 1").c_str()), 0);
}

TEST(GdiImage, PicturesAboveThePixelLimitAreRefused) {
  Bitmap wide(Image::kMaxSide + 1, 10);
  EXPECT_EQ(wide.GetLastStatus(), OutOfMemory);
  Bitmap big(20000, 20000);
  EXPECT_EQ(big.GetLastStatus(), OutOfMemory);
  // A BMP header claiming 100000 x 100000 pixels is refused before decoding.
  std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
  for (uint32_t v : {100000u, 100000u}) for (int i = 0; i < 4; ++i) bmp.push_back(uint8_t(v >> (8 * i)));
  for (uint8_t b : {1, 0, 24, 0}) bmp.push_back(b);
  bmp.resize(80, 0);
  IStream* stream = CMemoryStream::Create(bmp);
  Image image(stream);
  stream->Release();
  EXPECT_NE(image.GetLastStatus(), Ok);
  EXPECT_EQ(image.GetWidth(), 0u);
}

TEST(GdiImage, MetafilesRasteriseThroughEncodersAndThumbnails) {
  fixtures::TempDir dir;
  const std::string emfPath = dir / "card.emf";
  {
    Metafile metafile(FromUtf8(emfPath).GetString(), static_cast<HDC>(nullptr));
    Graphics g(&metafile);
    testcard::Draw(g);
  }
  Image picture(FromUtf8(emfPath).GetString());
  ASSERT_EQ(picture.GetLastStatus(), Ok);
  EXPECT_TRUE(picture.IsMetafile());
  SizeF hiMetric;
  picture.GetPhysicalDimension(&hiMetric);
  EXPECT_EQ(hiMetric.Width, 4 * 2540);
  EXPECT_EQ(hiMetric.Height, 3 * 2540);
  std::unique_ptr<Image> thumbnail(picture.GetThumbnailImage(100, 40));
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->GetWidth(), 100u);
  EXPECT_EQ(thumbnail->GetHeight(), 40u);
  const CLSID png = Encoder(u"image/png");
  ASSERT_EQ(picture.Save(FromUtf8(dir / "card.png").GetString(), &png), Ok);
  const QImage saved(QString::fromStdString(dir / "card.png"));
  EXPECT_EQ(saved.size(), QSize(testcard::kWidth, testcard::kHeight));
}

// A recording into a file is written there as it is made: the file holds what a recording in
// memory holds, and the metafile plays and hands out those bytes, read back from the file.
TEST(GdiImage, RecordingIntoAFileWritesWhatARecordingInMemoryHolds) {
  fixtures::TempDir dir;
  const std::string path = dir / "cells.emf";
  // Enough records for several of the blocks a file recording writes at a time, and more brushes
  // than the recorder keeps.
  const auto draw = [](Graphics& g) {
    for (int i = 0; i < 3000; ++i) {
      SolidBrush brush{Color(0xFF000000u | (uint32_t(i) * 2654435761u >> 8))};
      g.FillRectangle(&brush, REAL(i % 60), REAL(i / 60), 3.0f, 2.0f);
    }
    testcard::Draw(g);
  };
  Metafile memory(static_cast<HDC>(nullptr), EmfTypeEmfOnly, u"cells");
  {
    Graphics g(&memory);
    draw(g);
  }
  Metafile file(FromUtf8(path).GetString(), static_cast<HDC>(nullptr), EmfTypeEmfOnly, u"cells");
  {
    Graphics g(&file);
    draw(g);
  }
  ASSERT_EQ(file.GetLastStatus(), Ok);
  const std::vector<uint8_t> expected = memory.MetafileBytes();
  ASSERT_GT(expected.size(), size_t(3) << 16);
  EXPECT_EQ(fixtures::Read(path), expected);
  EXPECT_EQ(std::system(("test $(ls -A '" + dir.Path() + "' | wc -l) -eq 1").c_str()), 0);
  const QImage played = file.Render(0, 0);
  EXPECT_FALSE(played.isNull());
  EXPECT_EQ(played, memory.Render(0, 0));
  HENHMETAFILE handed = file.GetHENHMETAFILE();
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->bytes, expected);
  DeleteEnhMetaFile(handed);
  // A scratch file, written in place, holds the same and plays the same.
  const std::string scratchPath = dir / "scratch.emf";
  const CString scratchName = FromUtf8(scratchPath);
  Metafile scratch(Metafile::FileTarget{scratchName.GetString(), true}, static_cast<HDC>(nullptr), EmfTypeEmfOnly, u"cells");
  {
    Graphics g(&scratch);
    draw(g);
  }
  ASSERT_EQ(scratch.GetLastStatus(), Ok);
  EXPECT_EQ(fixtures::Read(scratchPath), expected);
  EXPECT_EQ(std::system(("test $(ls -A '" + dir.Path() + "' | wc -l) -eq 2").c_str()), 0);
  EXPECT_EQ(scratch.Render(0, 0), played);
}

TEST(GdiImage, RecordingIntoAPathThatCannotBeReplacedFailsAndKeepsIt) {
  fixtures::TempDir dir;
  // A folder in the way cannot be replaced by a file, whoever runs the test.
  const std::string path = dir / "old.emf";
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  ASSERT_TRUE(fixtures::Write(path + "/marker", {9, 9}));
  Metafile metafile(FromUtf8(path).GetString(), static_cast<HDC>(nullptr));
  {
    Graphics g(&metafile);
    SolidBrush red{Color(0xFFFF0000)};
    g.FillRectangle(&red, 0.0f, 0.0f, 5.0f, 5.0f);
  }
  EXPECT_EQ(metafile.GetLastStatus(), Win32Error);
  EXPECT_EQ(fixtures::Read(path + "/marker"), (std::vector<uint8_t>{9, 9}));
  EXPECT_EQ(std::system(("test $(ls -A '" + dir.Path() + "' | wc -l) -eq 1").c_str()), 0);
  // The recording's header is still known.
  MetafileHeader header;
  EXPECT_EQ(metafile.GetMetafileHeader(&header), Ok);
}

namespace {
// The test card recorded, with fields of its header (at their byte offsets) set.
std::vector<uint8_t> PatchedCard(std::initializer_list<std::pair<size_t, int32_t>> fields) {
  Metafile recording(static_cast<HDC>(nullptr), EmfTypeEmfOnly);
  {
    Graphics g(&recording);
    testcard::Draw(g);
  }
  std::vector<uint8_t> bytes = recording.MetafileBytes();
  for (auto [offset, value] : fields)
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(uint32_t(value) >> (8 * i));
  return bytes;
}

Image Load(const std::vector<uint8_t>& bytes) {
  IStream* stream = CMemoryStream::Create(bytes);
  Image picture(stream);
  stream->Release();
  return picture;
}
}  // namespace

TEST(GdiImage, MetafileFramesBeyond32BitsAreBrokenPictures) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      // rclFrame.left and right: 40 km wide.
      {"frame extent", PatchedCard({{24, -2000000000}, {32, 2000000000}})},
      // szlDevice.cx against one micrometre of szlMicrometers.cx: the frame is too many pixels wide.
      {"pixel extent", PatchedCard({{72, INT32_MAX}, {100, 1}})},
  };
  for (const auto& c : cases) {
    Image picture = Load(c.bytes);
    EXPECT_EQ(picture.GetLastStatus(), UnknownImageFormat) << c.what;
    SizeF size(-1, -1);
    EXPECT_EQ(picture.GetPhysicalDimension(&size), Ok) << c.what;
    EXPECT_EQ(size.Width, 0) << c.what;
    EXPECT_EQ(picture.GetWidth(), 0u) << c.what;
  }
}

// szlMicrometers.cy of 604 m for the reference height: the frame is less than a pixel high.
TEST(GdiImage, MetafilesLessThanAPixelHighAreNotPlayed) {
  Image picture = Load(PatchedCard({{104, 604360776}}));
  ASSERT_EQ(picture.GetLastStatus(), Ok);
  ASSERT_EQ(picture.MetaHeader().Height, 0);
  EXPECT_EQ(std::unique_ptr<Image>(picture.GetThumbnailImage(64, 64)), nullptr);
  Bitmap canvas(64, 64);
  Graphics g(&canvas);
  EXPECT_EQ(g.DrawImage(&picture, RectF(0, 0, 64, 64)), InvalidParameter);
}
