// Icons and cursors: the two planes with a hot spot, their copies, what they show and the GDI+
// bitmap made from them.
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/ResourceImages.h"

namespace {

// A 2 x 2 icon: opaque red, transparent, inverted (mask and colour set), opaque black.
HICON MakeIcon(bool withColour) {
  CBitmap mask, colour;
  EXPECT_TRUE(mask.CreateBitmap(2, withColour ? 2 : 4));
  EXPECT_TRUE(colour.CreateBitmap(2, 2));
  QImage& m = mask.Pixels();
  m.setPixel(1, 0, 0xFFFFFFFF);
  m.setPixel(0, 1, 0xFFFFFFFF);
  QImage& xorPlane = withColour ? colour.Pixels() : m;
  const int top = withColour ? 0 : 2;
  xorPlane.setPixel(0, top, withColour ? 0xFFFF0000 : 0xFFFFFFFF);
  xorPlane.setPixel(0, top + 1, 0xFF00FF00);
  const ICONINFO info{FALSE, 1, 0, &mask, withColour ? &colour : nullptr};
  return CreateIconIndirect(&info);
}

TEST(Icon, CopiesItsPlanesAndShowsThemOverTransparency) {
  HICON icon = MakeIcon(true);
  ASSERT_NE(icon, nullptr);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 1u);
  ASSERT_NE(info.hbmColor, nullptr);
  EXPECT_EQ(info.hbmMask->GetBitmapDimension(), (SIZE{2, 2}));
  EXPECT_EQ(info.hbmColor->Pixels().pixel(0, 0), 0xFFFF0000);
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_TRUE(DeleteObject(info.hbmColor));

  const QImage shown = icon->Picture();
  EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000);
  EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 0);
  EXPECT_EQ(shown.pixel(0, 1), 0xFF00FF00);
  EXPECT_EQ(shown.pixel(1, 1), 0xFF000000);

  Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromHICON(icon);
  EXPECT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
  HBITMAP opaque = nullptr;
  ASSERT_EQ(bitmap->GetHBITMAP(Gdiplus::Color(0, 0, 255), &opaque), Gdiplus::Ok);
  EXPECT_EQ(opaque->Pixels().pixel(1, 0), 0xFF0000FF);
  EXPECT_EQ(opaque->Pixels().pixel(0, 0), 0xFFFF0000);
  DeleteObject(opaque);
  delete bitmap;
  EXPECT_TRUE(DestroyIcon(icon));
}

TEST(Icon, MonochromeIconKeepsItsXorPlaneInTheMaskAndNullsAreRefused) {
  HCURSOR cursor = MakeIcon(false);
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->Color().isNull());
  const QImage shown = cursor->Picture();
  EXPECT_EQ(shown.size(), QSize(2, 2));
  EXPECT_EQ(shown.pixel(0, 0), 0xFFFFFFFF);
  EXPECT_EQ(shown.pixel(0, 1), 0xFF00FF00);
  EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 0);
  EXPECT_TRUE(DestroyCursor(cursor));

  const ICONINFO noMask{TRUE, 0, 0, nullptr, nullptr};
  EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
  ICONINFO info;
  EXPECT_FALSE(GetIconInfo(nullptr, &info));
  EXPECT_FALSE(DestroyIcon(nullptr));
  Gdiplus::Bitmap* none = Gdiplus::Bitmap::FromHICON(nullptr);
  EXPECT_EQ(none->GetLastStatus(), Gdiplus::InvalidParameter);
  HBITMAP out = reinterpret_cast<HBITMAP>(1);
  EXPECT_NE(none->GetHBITMAP(Gdiplus::Color::White, &out), Gdiplus::Ok);
  EXPECT_EQ(out, nullptr);
  delete none;
}

}  // namespace

namespace {

// A bitmap and an icon found along the resource chain: the icon shows the picture where it is
// opaque and the background elsewhere.
TEST(Icon, ResourcePicturesComeFromTheChain) {
  QImage picture(4, 2, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setPixel(1, 0, qRgb(0, 0, 255));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const ResData data[] = {{3, nullptr, 40, nullptr, reinterpret_cast<const BYTE*>(png.constData()), DWORD(png.size())},
                          {2, nullptr, 41, nullptr, reinterpret_cast<const BYTE*>(png.constData()), DWORD(png.size())},
                          {2, nullptr, 42, nullptr, reinterpret_cast<const BYTE*>("not a picture"), 13}};
  CResModule module("pictures", nullptr, 0, data, std::size(data));
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, &module));
  CDynLinkLibrary link(state);
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCEW(40));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Mask().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(icon->Mask().pixel(1, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(icon->Picture().pixel(1, 0), qRgb(0, 0, 255));
  DestroyIcon(icon);
  CBitmap bitmap;
  EXPECT_TRUE(bitmap.LoadBitmap(41));
  EXPECT_EQ(bitmap.GetBitmapDimension().cx, 4);
  EXPECT_FALSE(CBitmap().LoadBitmap(42));
  EXPECT_FALSE(CBitmap().LoadBitmap(43));
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCEW(41)), nullptr);
  AfxTermExtensionModule(state);
}

// An icon loaded at a size: a side of 0 is the picture's own, or the desktop's icon size when
// asked; a damaged or missing icon, or another kind of picture, gives none.
TEST(Icon, LoadImageScalesTheIconToTheAskedSize) {
  QImage picture(4, 2, QImage::Format_ARGB32);
  picture.fill(qRgb(255, 0, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const ResData data[] = {{3, nullptr, 40, nullptr, reinterpret_cast<const BYTE*>(png.constData()), DWORD(png.size())},
                          {3, nullptr, 41, nullptr, reinterpret_cast<const BYTE*>("not a picture"), 13}};
  CResModule module("icons", nullptr, 0, data, std::size(data));
  struct Case {
    UINT id, type;
    int cx, cy;
    UINT flags;
    QSize size;  // empty: no icon
  } cases[] = {
      {40, IMAGE_ICON, 16, 8, LR_DEFAULTCOLOR, {16, 8}},
      {40, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR, {4, 2}},
      {40, IMAGE_ICON, 0, 6, LR_DEFAULTCOLOR, {4, 6}},
      {40, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE, {kSystemIconSize, kSystemIconSize}},
      {40, IMAGE_ICON, -1, 4, LR_DEFAULTCOLOR, {}},
      {40, IMAGE_BITMAP, 16, 16, LR_DEFAULTCOLOR, {}},
      {41, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR, {}},
      {42, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR, {}},
  };
  for (const Case& c : cases) {
    HICON icon = LoadImage(&module, MAKEINTRESOURCEW(c.id), c.type, c.cx, c.cy, c.flags);
    EXPECT_EQ(icon != nullptr, !c.size.isEmpty()) << c.id << " " << c.cx << "x" << c.cy;
    if (!icon) continue;
    const QImage shown = icon->Picture();
    EXPECT_EQ(shown.size(), c.size) << c.cx << "x" << c.cy;
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(255, 0, 0)) << c.cx << "x" << c.cy;
    DestroyIcon(icon);
  }
}

}  // namespace

namespace {

QByteArray FilledPng(QSize size, QRgb colour) {
  QImage picture(size, QImage::Format_ARGB32);
  picture.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

TEST(Icon, AnIconOfSeveralSizesGivesThePictureOfTheAskedOne) {
  // Red at 96 x 24 first, blue at 16 x 16; a second resource breaks off inside its second picture.
  const QByteArray both = FilledPng({96, 24}, qRgb(255, 0, 0)) + FilledPng({16, 16}, qRgb(0, 0, 255));
  const QByteArray cut = FilledPng({96, 24}, qRgb(255, 0, 0)) + FilledPng({16, 16}, qRgb(0, 0, 255)).left(30);
  const ResData data[] = {{3, nullptr, 50, nullptr, reinterpret_cast<const BYTE*>(both.constData()), DWORD(both.size())},
                          {3, nullptr, 51, nullptr, reinterpret_cast<const BYTE*>(cut.constData()), DWORD(cut.size())}};
  CResModule module("sizes", nullptr, 0, data, std::size(data));
  const struct {
    UINT id;
    int cx, cy;
    QSize size;
    QRgb colour;
  } cases[] = {
      {50, 0, 0, {96, 24}, qRgb(255, 0, 0)},   {50, 96, 24, {96, 24}, qRgb(255, 0, 0)},
      {50, 16, 16, {16, 16}, qRgb(0, 0, 255)}, {50, 32, 32, {32, 32}, qRgb(255, 0, 0)},
      {51, 16, 16, {16, 16}, qRgb(255, 0, 0)},
  };
  for (const auto& c : cases) {
    HICON icon = LoadImage(&module, MAKEINTRESOURCEW(c.id), IMAGE_ICON, c.cx, c.cy, LR_DEFAULTCOLOR);
    ASSERT_TRUE(icon) << c.id << " " << c.cx;
    const QImage shown = icon->Picture();
    EXPECT_EQ(shown.size(), c.size) << c.id << " " << c.cx;
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), c.colour) << c.id << " " << c.cx;
    DestroyIcon(icon);
  }
  QImage first;
  ASSERT_TRUE(LoadResourceImage(&module, MAKEINTRESOURCEW(50), RT_ICON, first));
  EXPECT_EQ(first.size(), QSize(96, 24));
}

}  // namespace
