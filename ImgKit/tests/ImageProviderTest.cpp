// The engine's image provider over the image manager: stored, local and address images, their
// sizes, and the download gate and notifications.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ImgKit/ImageProvider.h"
#include "ImgTestSupport.h"
#include "LocalHttpServer.h"
#include "platform/gdi/Image.h"

namespace {

struct Sink : vlxpu::IPUDownloadNotify {
  void notifyStartBinding(IZtImage*) override { ++started; }
  void notifyDownloaded(IZtImage*, bool ok) override { downloaded.push_back(ok); }
  void failedStopBinding(IZtImage*, HRESULT, const CString&, const CString&) override { ++failed; }
  void notifyUpdated(IZtImage*) override { ++updated; }
  int started = 0, failed = 0, updated = 0;
  std::vector<bool> downloaded;
};

class ImageProvider : public ::testing::Test {
protected:
  void TearDown() override { provider->Release(); }
  void RunDownloads() {
    while (!provider->GetImgMgr()->isDownloadIdle()) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  vlxpu::IPUImageProvider* provider = g_fnCreateImageProvider();
};

TEST_F(ImageProvider, StoredAndLocalImagesAndTheirSizes) {
  const std::vector<BYTE> png = PngBytes(192, 96, 0xFF0000);
  const LONG key = provider->StoreImage(png.data(), DWORD(png.size()));
  ASSERT_NE(key, 0);
  EXPECT_EQ(provider->GetStoredImage(key, 0), nullptr);  // no format: no image
  IZtImage* stored = provider->GetStoredImage(key, IMG_PNG);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(provider->GetStoredImage(key, IMG_PNG), stored);
  double width = 0, height = 0;
  EXPECT_TRUE(provider->GetNaturalSize(stored, width, height));
  EXPECT_NEAR(width, 2.0, 1e-3);  // 192 pixels at 96 dpi
  EXPECT_NEAR(height, 1.0, 1e-3);

  // Letting the image go deletes its stored copy.
  provider->ReleaseImage(stored);
  IStream* gone = provider->GetImgMgr()->getStreamMgr()->openStream(unsigned(key));
  EXPECT_EQ(gone, nullptr);
  if (gone) gone->Release();
  EXPECT_EQ(provider->StoreImage(nullptr, 0), 0);

  TempPicture file(96, 48, 0x00FF00);
  IZtImage* local = provider->GetLocalImage(file.Path());
  EXPECT_EQ(provider->GetImageState(local), IMG_STATE_READY);
  EXPECT_TRUE(provider->GetNaturalSize(local, width, height));
  EXPECT_NEAR(width, 1.0, 1e-3);
  IZtImage* missing = provider->GetLocalImage(u"/nonexistent/x.png");
  EXPECT_EQ(provider->GetImageState(missing), IMG_STATE_FAILED);
  EXPECT_FALSE(provider->GetNaturalSize(missing, width, height));
  EXPECT_EQ(width, 0.0);
}

// The frame of the drawing is 1 by 0.5 inch, and so are its bounds at 96 dpi.
TEST_F(ImageProvider, StoredMetafilesMeasureByTheirFrameOrTheirBounds) {
  std::ifstream in(FixturePath("drawing.emf"), std::ios::binary);
  const std::vector<BYTE> emf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(emf.size(), 108u);
  // rclFrame: left, top, right, bottom.
  auto withFrame = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::vector<BYTE> bytes = emf;
    const int32_t frame[] = {left, top, right, bottom};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 4; ++i) bytes[24 + 4 * k + i] = BYTE(uint32_t(frame[k]) >> (8 * i));
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    bool measured;
    double width, height;
  } cases[] = {
      {"as drawn", emf, true, 1, 0.5},
      {"upside down", withFrame(0, 1269, 2539, 0), true, 1, 0.5},
      {"widest frame", withFrame(0, 0, INT32_MAX, 1269), true, 2147483648.0 / 2540, 0.5},
      {"wider than 32 bits", withFrame(-2000000000, 0, 2000000000, 1269), false, 0, 0},
  };
  for (const auto& c : cases) {
    IZtImage* image = provider->GetStoredImage(provider->StoreImage(c.bytes.data(), DWORD(c.bytes.size())), IMG_EMF);
    ASSERT_NE(image, nullptr) << c.what;
    double width = -1, height = -1;
    EXPECT_EQ(provider->GetNaturalSize(image, width, height), c.measured) << c.what;
    EXPECT_NEAR(width, c.width, 1e-3 * c.width) << c.what;
    EXPECT_NEAR(height, c.height, 1e-3) << c.what;
    provider->ReleaseImage(image);
  }
}

// A picture is written anew as a JPEG of its size, a metafile drawn into pixels; no format but
// JPEG and Windows metafile is asked for.
TEST_F(ImageProvider, ImagesAreWrittenAnewAsJpegs) {
  const std::vector<BYTE> png = PngBytes(12, 6, 0x0000FF);
  IZtImage* image = provider->GetStoredImage(provider->StoreImage(png.data(), DWORD(png.size())), IMG_PNG);
  ASSERT_NE(image, nullptr);
  std::vector<BYTE> bytes{1};
  ASSERT_TRUE(provider->EncodeImage(image, IMG_JPEG, bytes));
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  IStream* stream = CMemoryStream::Create(bytes);
  const Gdiplus::Image decoded(stream);
  stream->Release();
  EXPECT_EQ(decoded.GetWidth(), 12u);
  EXPECT_EQ(decoded.GetHeight(), 6u);
  EXPECT_FALSE(provider->EncodeImage(image, IMG_PNG, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(provider->EncodeImage(nullptr, IMG_JPEG, bytes));

  std::ifstream in(FixturePath("drawing.emf"), std::ios::binary);
  const std::vector<BYTE> emf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  IZtImage* drawing = provider->GetStoredImage(provider->StoreImage(emf.data(), DWORD(emf.size())), IMG_EMF);
  ASSERT_NE(drawing, nullptr);
  ASSERT_TRUE(provider->EncodeImage(drawing, IMG_JPEG, bytes));  // drawn into pixels
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
}

TEST_F(ImageProvider, AddressesAreFetchedOnlyWhenDownloadsAreEnabled) {
  LocalHttpServer server;
  ASSERT_NE(server.Port(), 0) << "the test server did not start";
  server.Serve("src24.png", "a.png");
  Sink sink;
  provider->SetNotify(&sink);
  IZtImage* image = provider->GetURLImage(FromUtf8(server.Url("a.png")));
  EXPECT_EQ(provider->GetImageState(image), IMG_STATE_PENDING);

  provider->EnableDownload(false);
  std::unique_ptr<Gdiplus::Image>(image->getImage());  // drawing it asks for the download
  RunDownloads();
  EXPECT_EQ(sink.started, 0);
  EXPECT_EQ(provider->GetImageState(image), IMG_STATE_PENDING);

  provider->EnableDownload(true);
  EXPECT_TRUE(image->startDownload());
  RunDownloads();
  EXPECT_EQ(sink.started, 1);
  EXPECT_EQ(sink.downloaded, std::vector<bool>{true});
  image->commitState();
  EXPECT_EQ(provider->GetImageState(image), IMG_STATE_DOWNLOADED);
  EXPECT_GE(sink.updated, 1);

  IZtImage* missing = provider->GetURLImage(FromUtf8(server.Url("none.png")));
  EXPECT_TRUE(missing->startDownload());
  RunDownloads();
  EXPECT_EQ(sink.failed, 1);
  provider->SetNotify(nullptr);
}

TEST_F(ImageProvider, ImageBytesAreTheSourcesOwnAndAddressesComeOnlyWhenAllowed) {
  TempPicture file(8, 4, 0x0000FF);
  std::ifstream in(ToUtf8(file.Path().GetString()), std::ios::binary);
  const std::vector<BYTE> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(onDisk.empty());
  std::vector<BYTE> bytes{1};
  LONG format = -1;
  EXPECT_TRUE(provider->GetImageBytes(provider->GetLocalImage(file.Path()), bytes, format));
  EXPECT_EQ(bytes, onDisk);  // not encoded anew
  EXPECT_EQ(format, IMG_PNG);
  EXPECT_FALSE(provider->GetImageBytes(provider->GetLocalImage(u"/nonexistent/x.png"), bytes, format));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(format, IMG_UNKNOWN);

  LocalHttpServer server;
  ASSERT_NE(server.Port(), 0) << "the test server did not start";
  server.Serve("src24.png", "b.png");
  IZtImage* image = provider->GetURLImage(FromUtf8(server.Url("b.png")));
  provider->EnableDownload(false);
  EXPECT_FALSE(provider->GetImageBytes(image, bytes, format));
  EXPECT_EQ(provider->GetImageState(image), IMG_STATE_PENDING);  // nothing was fetched
  provider->EnableDownload(true);
  EXPECT_TRUE(provider->GetImageBytes(image, bytes, format));
  EXPECT_EQ(format, IMG_PNG);
  EXPECT_EQ(provider->GetImageState(image), IMG_STATE_DOWNLOADED);
  EXPECT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  IZtImage* missing = provider->GetURLImage(FromUtf8(server.Url("none.png")));
  EXPECT_FALSE(provider->GetImageBytes(missing, bytes, format));
}

}  // namespace
