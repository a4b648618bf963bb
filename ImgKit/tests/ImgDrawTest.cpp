// Drawing pictures into device contexts and graphics: fitting, alignment, backgrounds, printing
// contexts, thumbnails and temporary picture files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CXResImage.h"
#include "ImgKit/ImgDraw.h"
#include "ImgFit.h"
#include "ImgKit/CXImgConvHelper.h"
#include "ImgKit/CXImgConverter.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ImgTestSupport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/PainterDevice.h"

namespace {

constexpr QRgb kRed = 0xFF0000, kWhite = 0xFFFFFF, kGreen = 0x00FF00;

// A white canvas with a device context on it; Finish ends the drawing.
class Canvas {
public:
  Canvas(int width, int height, double dpi = 96, bool printing = false) : m_pixels(width, height, QImage::Format_RGB32) {
    m_pixels.fill(kWhite);
    m_device = std::make_unique<CPainterDevice>(&m_pixels, dpi, dpi, printing);
    m_dc = std::make_unique<CDC>(m_device.get(), printing);
  }
  CDC* Dc() { return m_dc.get(); }
  IDrawDevice* Device() { return m_device.get(); }
  const QImage& Finish() {
    m_dc.reset();
    m_device.reset();
    return m_pixels;
  }

private:
  QImage m_pixels;
  std::unique_ptr<CPainterDevice> m_device;
  std::unique_ptr<CDC> m_dc;
};

TEST(ImgFit, KeptProportionsFitExactlyAndCentre) {
  const struct {
    CRect rect;
    double width, height;
    CRect fitted;
  } cases[] = {{CRect(0, 0, 100, 100), 200, 100, CRect(0, 25, 100, 75)},
               {CRect(0, 0, 200, 100), 200, 100, CRect(0, 0, 200, 100)},
               {CRect(10, 0, 110, 50), 1, 1, CRect(35, 0, 85, 50)},
               {CRect(0, 0, 100, 100), 0, 100, CRect()}};
  for (const auto& c : cases) EXPECT_EQ(imgkit::FitCentred(c.rect, c.width, c.height), c.fitted);
  EXPECT_EQ(imgkit::RoundHalfUp(2.5), 3);
  EXPECT_EQ(imgkit::RoundHalfUp(1e12), INT32_MIN);
}

TEST(ImgDraw, DrawImageKeepsProportions) {
  TempPicture picture(200, 100, kRed);
  Canvas square(100, 100);
  EXPECT_TRUE(g_fnDrawLocalImage(picture.Path(), square.Dc(), CRect(0, 0, 100, 100), true));
  const QImage& drawn = square.Finish();
  EXPECT_EQ(CountPixels(drawn, QRect(0, 26, 100, 48), kRed), 100 * 48);
  EXPECT_EQ(CountPixels(drawn, QRect(0, 0, 100, 24), kWhite), 100 * 24);
  EXPECT_EQ(CountPixels(drawn, QRect(0, 76, 100, 24), kWhite), 100 * 24);

  Canvas exact(200, 100);
  EXPECT_TRUE(g_fnDrawLocalImage(picture.Path(), exact.Dc(), CRect(0, 0, 200, 100), true));
  EXPECT_EQ(CountPixels(exact.Finish(), QRect(0, 0, 200, 100), kRed), 200 * 100);
  Canvas none(10, 10);
  EXPECT_FALSE(g_fnDrawLocalImage(u"/no/such.png", none.Dc(), CRect(0, 0, 10, 10), true));
}

TEST(ImgDraw, DrawResImageFitsLikeEveryDrawingFunction) {
  static const std::vector<BYTE> png = PngBytes(200, 100, kRed);
  const ResData data[] = {{10, nullptr, 7, nullptr, png.data(), DWORD(png.size())}};
  CResModule module("test", nullptr, 0, data, 1);
  Canvas square(100, 100);
  EXPECT_TRUE(g_fnDrawResImage(7, square.Dc(), CRect(0, 0, 100, 100), RT_RCDATA, &module, true));
  const QImage& drawn = square.Finish();
  EXPECT_EQ(CountPixels(drawn, QRect(0, 26, 100, 48), kRed), 100 * 48);
  EXPECT_EQ(CountPixels(drawn, QRect(0, 0, 100, 24), kWhite), 100 * 24);

  Canvas exact(200, 100);
  EXPECT_TRUE(g_fnDrawResImage(7, exact.Dc(), CRect(0, 0, 200, 100), RT_RCDATA, &module, true));
  EXPECT_EQ(CountPixels(exact.Finish(), QRect(0, 0, 200, 100), kRed), 200 * 100);
  Canvas stretched(50, 50);
  EXPECT_TRUE(g_fnDrawResImage(7, stretched.Dc(), CRect(0, 0, 50, 50), RT_RCDATA, &module, false));
  EXPECT_EQ(CountPixels(stretched.Finish(), QRect(0, 0, 50, 50), kRed), 50 * 50);
  Canvas none(10, 10);
  EXPECT_FALSE(g_fnDrawResImage(8, none.Dc(), CRect(0, 0, 10, 10), RT_RCDATA, &module, true));
}

class ImgObjectDraw : public ::testing::Test {
protected:
  void TearDown() override { mgr->release(); }
  IZtImgMgr* mgr = g_fnCreateImgMgr(nullptr, 5, true);
  TempPicture twoByOne{192, 96, kRed};
  IZtImage* image = mgr->getLocalImage(twoByOne.Path(), true);
};

TEST_F(ImgObjectDraw, DrawWithBackgroundAndAlignment) {
  XImgPictureStyle style;
  style.members = XImgPictureStyle::kColorSet;
  style.color = 0x00FF00;
  style.flags = 8;
  Canvas canvas(100, 100);
  EXPECT_TRUE(image->draw(canvas.Dc(), CRect(0, 0, 100, 100), &style, 0));
  const QImage& drawn = canvas.Finish();
  EXPECT_EQ(CountPixels(drawn, QRect(0, 0, 100, 49), kGreen), 100 * 49);
  EXPECT_EQ(CountPixels(drawn, QRect(0, 51, 100, 49), kRed), 100 * 49);
}

TEST_F(ImgObjectDraw, PrintingContextsDrawInInchesToTheSamePlace) {
  Canvas printer(300, 300, 300, true);
  EXPECT_TRUE(image->draw(printer.Dc(), CRect(0, 0, 300, 300), nullptr, 0));
  const QImage& drawn = printer.Finish();
  EXPECT_EQ(CountPixels(drawn, QRect(0, 76, 300, 148), kRed), 300 * 148);
  EXPECT_EQ(CountPixels(drawn, QRect(0, 0, 300, 74), kWhite), 300 * 74);
}

TEST_F(ImgObjectDraw, StyledDrawingOfBrokenAndFailedPictures) {
  const TempPicture broken(0, 0, 0);
  IZtImage* undecodable = mgr->getLocalImage(broken.Path(), true);
  IZtImage* failed = mgr->getLocalImage(u"/no/such.png", true);
  EXPECT_EQ(failed->getState(), IMG_STATE_FAILED);
  Canvas untouched(50, 50), placeholder(50, 50);
  {
    Gdiplus::Graphics graphics(untouched.Device());
    EXPECT_FALSE(undecodable->drawStyledF(&graphics, Gdiplus::RectF(0, 0, 50, 50), nullptr, 0, 0));
    Gdiplus::Graphics other(placeholder.Device());
    EXPECT_TRUE(failed->drawStyledF(&other, Gdiplus::RectF(0, 0, 50, 50), nullptr, 0, 0));
    EXPECT_FALSE(failed->drawF(&other, Gdiplus::RectF(0, 0, 50, 50), 0.5f));
  }
  EXPECT_EQ(CountPixels(untouched.Finish(), QRect(0, 0, 50, 50), kWhite), 50 * 50);
  EXPECT_LT(CountPixels(placeholder.Finish(), QRect(0, 0, 50, 50), kWhite), 50 * 50);
}

TEST_F(ImgObjectDraw, StyledColourSurroundsThePictureAndTilesCanBeSkipped) {
  XImgPictureStyle style;
  style.members = XImgPictureStyle::kColorSet;
  style.color = 0x00FF00;
  style.flags = 6 | 0x18;
  style.width = 1;
  style.height = 1;  // fitted to 1 by 0.5 inch, centred
  Canvas canvas(192, 96);
  {
    Gdiplus::Graphics graphics(canvas.Device());
    graphics.SetPageUnit(Gdiplus::UnitInch);
    EXPECT_TRUE(image->drawStyledF(&graphics, Gdiplus::RectF(0, 0, 2, 1), &style, 0, 0));
    EXPECT_TRUE(image->fillTileF(&graphics, Gdiplus::RectF(0, 0, 2, 1), true, nullptr, 0, 1.0));
  }
  const QImage& drawn = canvas.Finish();
  EXPECT_EQ(CountPixels(drawn, QRect(0, 0, 40, 96), kGreen), 40 * 96);
  EXPECT_EQ(CountPixels(drawn, QRect(56, 32, 80, 32), kRed), 80 * 32);
}

// Tiles faded by half show the white below them through half of their red; unfaded they are red.
TEST_F(ImgObjectDraw, TilesAreFadedByTheValueWhenNotSkipped) {
  for (double fade : {0.0, 0.5}) {
    Canvas canvas(192, 96);
    {
      Gdiplus::Graphics graphics(canvas.Device());
      EXPECT_TRUE(image->fillTileF(&graphics, Gdiplus::RectF(0, 0, 192, 96), false, nullptr, 0, fade));
    }
    const QColor drawn = canvas.Finish().pixelColor(96, 48);
    EXPECT_EQ(drawn.red(), 255) << fade;
    EXPECT_NEAR(drawn.green(), 255 * fade, 2) << fade;
    EXPECT_NEAR(drawn.blue(), 255 * fade, 2) << fade;
  }
}

TEST_F(ImgObjectDraw, ThumbnailsFitExactly) {
  std::unique_ptr<CBitmap> filled(image->getThumbnail(200, 100, true, 0x00FF00));
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(CountPixels(filled->Pixels(), QRect(0, 0, 200, 100), kRed), 200 * 100);
  std::unique_ptr<CBitmap> square(image->getThumbnail(100, 100, true, 0x00FF00));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(CountPixels(square->Pixels(), QRect(0, 0, 100, 24), kGreen), 100 * 24);
  EXPECT_EQ(CountPixels(square->Pixels(), QRect(0, 26, 100, 48), kRed), 100 * 48);
  std::unique_ptr<CBitmap> exact(CXImgConverter::makeThumbnail(twoByOne.Path(), 30, 40));
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->Pixels().size(), QSize(30, 40));
  EXPECT_EQ(CXImgConverter::makeThumbnail(u"/no/such.png", 30, 40), nullptr);
}

TEST_F(ImgObjectDraw, SavingBitmapsAndTemporaryPictures) {
  std::unique_ptr<CBitmap> bitmap(image->getThumbnail(20, 10, false, 0));
  ASSERT_NE(bitmap, nullptr);
  const CString target = u"/tmp/zt-imgkit-saved.png";
  EXPECT_TRUE(CXImgConverter::SaveBitmapAs(bitmap.get(), target, IMG_PNG));
  EXPECT_EQ(QImage(QString::fromStdString(ToUtf8(target.str()))).size(), QSize(20, 10));
  EXPECT_FALSE(CXImgConverter::SaveBitmapAs(nullptr, target, IMG_PNG));
  EXPECT_FALSE(CXImgConverter::SaveBitmapAs(bitmap.get(), u"", IMG_PNG));
  CXResImage::removeFile(target);
  EXPECT_FALSE(CXImgConverter::fileExist(target));

  CXResImage resource;
  ASSERT_TRUE(resource.loadFile(twoByOne.Path()));
  for (EImgType type : {IMG_ICO, IMG_UNKNOWN}) {
    CString path;
    ASSERT_TRUE(resource.saveTmpImg(type, path)) << type;
    const std::string name = ToUtf8(path.str()).substr(ToUtf8(path.str()).rfind('/') + 1);
    EXPECT_EQ(name.substr(0, 3), "~ri");
    EXPECT_EQ(type == IMG_ICO, name.size() > 4 && name.substr(name.size() - 4) == ".ico") << name;
    IStream* file = CFileStream::Open(path, CFileStream::eRead);
    const std::vector<BYTE> bytes = StreamContent(file);
    file->Release();
    EXPECT_TRUE(bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) << "JPEG-encoded";
    CXResImage::removeFile(path);
  }
}

TEST(ImgConvHelper, OnlyKnownExtensionsAreLoaded) {
  const std::string copy = "/tmp/zt-imgkit-picture.dat";
  std::filesystem::copy_file(FixturePath("src24.png"), copy, std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(CXImgConvHelper(FromUtf8(copy)).isOk());
  std::filesystem::remove(copy);
  EXPECT_TRUE(CXImgConvHelper(FixtureW("tga8rle.tga")).isOk());
  EXPECT_TRUE(CXImgConvHelper(FixtureW("src24.png")).isOk());
}

}  // namespace
