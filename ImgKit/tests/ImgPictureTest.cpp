// Image pictures: natural sizes, sizes under styles, the rectangles they take, saving and the
// placeholders of URL images.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ImgKit/CXImgConverter.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "ImgTestSupport.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/Image.h"

namespace {

class ImgPicture : public ::testing::Test {
protected:
  void TearDown() override { mgr->release(); }
  IZtImage* Local(const CString& path) { return mgr->getLocalImage(path, true); }
  IZtImgMgr* mgr = g_fnCreateImgMgr(nullptr, 5, true);
  CString BrokenPicture() const { return broken.Path(); }
  TempPicture twoByOne{192, 96, 0xFF0000};  // 2 by 1 inch
  TempPicture broken{0, 0, 0};
};

TEST_F(ImgPicture, NaturalSizesInInches) {
  const struct {
    CString path;
    double width, height;
  } cases[] = {{twoByOne.Path(), 2, 1}, {FixtureW("drawing.emf"), 1, 0.5}, {FixtureW("drawing.wmf"), 1, 0.5},
               {FixtureW("pcx24.pcx"), 13 / 96.0, 7 / 96.0}};
  for (const auto& c : cases) {
    double w = 0, h = 0;
    ASSERT_TRUE(Local(c.path)->getSize(w, h)) << ToUtf8(c.path.str());
    EXPECT_NEAR(w, c.width, 1e-3) << ToUtf8(c.path.str());
    EXPECT_NEAR(h, c.height, 1e-3) << ToUtf8(c.path.str());
  }
  int bits = 0, pw = 0, ph = 0;
  ASSERT_TRUE(Local(twoByOne.Path())->getPixelInfo(bits, pw, ph));
  EXPECT_EQ(pw, 192);
  EXPECT_EQ(ph, 96);
  EXPECT_EQ(bits, 24);
  double w = 1, h = 1;
  IZtImage* broken = Local(BrokenPicture());
  EXPECT_FALSE(broken->getSize(w, h));
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(broken->isOk());
  CString text;
  broken->getStatusText(text);
  EXPECT_EQ(text, u"Unknown Image Format");
}

TEST_F(ImgPicture, DrawRectanglesInABox) {
  IZtImage* image = Local(twoByOne.Path());
  XImgPictureStyle bottom, right, top;
  bottom.flags = 8;
  right.flags = 2;
  const struct {
    const char* what;
    IZtImage* image;
    CRect box;
    const XImgPictureStyle* style;
    CRect rect;
  } cases[] = {
      {"bottom", image, CRect(0, 0, 100, 100), &bottom, CRect(0, 50, 100, 100)},
      {"top", image, CRect(10, 10, 110, 110), &top, CRect(10, 10, 110, 60)},
      {"centred without a style", image, CRect(0, 0, 100, 100), nullptr, CRect(0, 25, 100, 75)},
      {"right in a wide box", image, CRect(0, 0, 300, 100), &right, CRect(100, 0, 300, 100)},
      {"exact proportions fill", image, CRect(0, 0, 200, 100), &bottom, CRect(0, 0, 200, 100)},
      {"unknown size takes the box", Local(BrokenPicture()), CRect(5, 5, 50, 60), &bottom, CRect(5, 5, 50, 60)},
  };
  for (const auto& c : cases) {
    CRect rect;
    c.image->calcDrawRect(c.box, c.style, rect);
    EXPECT_EQ(rect, c.rect) << c.what;
  }
  Gdiplus::RectF out;
  XImgPictureStyle sized;
  sized.flags = 0x18 | 6;
  sized.width = 1;
  sized.height = 1;
  image->calcDrawRectF(Gdiplus::RectF(0, 0, 4, 2), sized, out);
  EXPECT_EQ(out, Gdiplus::RectF(1.5f, 0.75f, 1, 0.5f));
}

TEST_F(ImgPicture, SizesUnderStyles) {
  IZtImage* image = Local(twoByOne.Path());
  XImgPictureStyle percent;
  percent.flags = 0x200;
  percent.width = 50;
  percent.height = 200;
  double w = 0, h = 0;
  image->getPictureSize(percent, w, h);
  EXPECT_NEAR(w, 1, 1e-3);
  EXPECT_NEAR(h, 2, 1e-3);
  Local(BrokenPicture())->getPictureSize(percent, w, h);
  EXPECT_NEAR(w, 10.0 / 72, 1e-9);
  EXPECT_NEAR(h, 50.0 / 72, 1e-9);
  XImgImageStyle sizing;
  sizing.sizeMode = 2;
  sizing.scale[0] = sizing.scale[1] = 25;
  sizing.rect[2] = 3;
  sizing.rect[3] = 1.5;
  image->getStyleSize(sizing, w, h);
  EXPECT_DOUBLE_EQ(w, 3);
  EXPECT_DOUBLE_EQ(h, 1.5);
  image->getStyleSizeEx(sizing, w, h);
  EXPECT_NEAR(w, 0.5, 1e-3);
  EXPECT_NEAR(h, 0.25, 1e-3);
}

TEST_F(ImgPicture, SavingCopiesMetafilesAndEncodesTheRest) {
  EImgType type = IMG_UNKNOWN;
  IStream* emf = Local(FixtureW("drawing.emf"))->getStream(type, true);
  ASSERT_NE(emf, nullptr);
  EXPECT_EQ(type, IMG_EMF);
  IStream* file = CFileStream::Open(FixtureW("drawing.emf"), CFileStream::eRead);
  EXPECT_EQ(StreamContent(emf), StreamContent(file));
  emf->Release();
  file->Release();

  type = IMG_JPEG;
  IStream* jpeg = Local(twoByOne.Path())->getStream(type, false);
  ASSERT_NE(jpeg, nullptr);
  const std::vector<BYTE> bytes = StreamContent(jpeg);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(ImageOf(bytes).width(), 192);
  jpeg->Release();

  type = IMG_PNG;
  IStream* target = CMemoryStream::Create();
  EXPECT_FALSE(Local(u"/no/such.png")->saveToStream(target, type));
  target->Release();
}

TEST_F(ImgPicture, EnhancedMetafileStreamsKeepTheirRecords) {
  int id = 0;
  IStream* stream = mgr->getStreamMgr()->createStream(id, false);
  IStream* file = CFileStream::Open(FixtureW("drawing.emf"), CFileStream::eRead);
  const std::vector<BYTE> bytes = StreamContent(file);
  file->Release();
  stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
  stream->Release();
  IZtImage* image = mgr->getStreamImage(id, IMG_EMF);
  EXPECT_EQ(image->getState(), IMG_STATE_READY);
  std::unique_ptr<Gdiplus::Image> picture(image->getImage());
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->IsMetafile());
  double w = 0, h = 0;
  EXPECT_TRUE(image->getSize(w, h));
  EXPECT_NEAR(w, 1, 1e-4);
}

TEST_F(ImgPicture, APendingUrlImageStartsItsDownloadAndShowsThePlaceholder) {
  IZtImage* image = mgr->getURLImage(u"http://127.0.0.1:9/x.png", true);
  std::unique_ptr<Gdiplus::Image> picture(image->getImage());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidth(), 32u);
  EXPECT_EQ(mgr->getRequestCount(), 1u);
  float w = 0, h = 0;
  EXPECT_TRUE(image->getSizeF(w, h));  // the placeholder's, not kept
  mgr->waitForDownload(image);
  EXPECT_EQ(image->getState(), IMG_STATE_FAILED);
  EImgType type = IMG_PNG;
  IStream* target = CMemoryStream::Create();
  EXPECT_FALSE(image->saveToStream(target, type));
  target->Release();
}

TEST_F(ImgPicture, EncodersByTypeFallBackToJpeg) {
  Gdiplus::CLSID jpeg, emf, png;
  ASSERT_TRUE(CXImgConverter::getEncoderCLSID(u"image/jpeg", jpeg));
  ASSERT_TRUE(CXImgConverter::getEncoderCLSID(IMG_EMF, emf));
  EXPECT_EQ(emf, jpeg);
  ASSERT_TRUE(CXImgConverter::getEncoderCLSID(IMG_PNG, png));
  EXPECT_FALSE(png == jpeg);
  Gdiplus::CLSID none;
  EXPECT_FALSE(CXImgConverter::getEncoderCLSID(u"IMAGE/JPEG", none));
  EXPECT_EQ(none, Gdiplus::CLSID());
}

}  // namespace
