// Pictures from module resources, bitmaps from icons and drag cursors made of two icons.
#include <gtest/gtest.h>

#include <memory>

#include "CXResBmp.h"
#include "CXResImage.h"
#include "ImgCursor.h"
#include "ImgKit/CXImgConverter.h"
#include "ImgKitResources.h"
#include "ImgPlaceholders.h"
#include "ImgTestSupport.h"
#include "platform/gdi/Bitmap.h"

namespace {

TEST(ImgResource, ThePlaceholdersAreFoundAlongTheChainAndInTheResourceModule) {
  for (HMODULE module : {HMODULE(nullptr), getImgKitResHinstance()}) {
    CXResLoader loader;
    ASSERT_TRUE(loader.loadBuf(MAKEINTRESOURCE(imgkit::kFailedId), u"png", module));
    ASSERT_NE(loader.getHBufer(), nullptr);
    EXPECT_EQ(loader.getHBufer()[1], 'P');
    EXPECT_FALSE(loader.loadBuf(MAKEINTRESOURCE(8026), u"PNG", module));
    EXPECT_EQ(static_cast<const BYTE*>(loader), nullptr);
  }
  for (bool failed : {false, true}) {
    std::unique_ptr<Gdiplus::Bitmap> picture = imgkit::MakePlaceholder(failed);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 32u);
    EXPECT_NEAR(picture->GetHorizontalResolution(), 96, 0.1);
  }
}

TEST(ImgResource, PicturesLoadByNameOrNumberAndSetNotDeleteKeepsTheBitmap) {
  static const std::vector<BYTE> png = PngBytes(4, 2, 0x00FF00);
  static const BYTE broken[] = {'n', 'o'};
  const ResData data[] = {{0, u"PNG", 0, u"Green", png.data(), DWORD(png.size())},
                          {10, nullptr, 3, nullptr, png.data(), DWORD(png.size())},
                          {10, nullptr, 4, nullptr, broken, 2},
                          {10, nullptr, 5, nullptr, png.data(), 0}};
  CResModule module("test", nullptr, 0, data, 4);

  CXResBmp byNumbers(3, 10u, &module);
  ASSERT_NE(byNumbers.GetBitmap(), nullptr);
  EXPECT_EQ(byNumbers.GetBitmap()->GetHeight(), 2u);
  Gdiplus::Bitmap* kept = byNumbers.GetBitmap();
  byNumbers.setNotDelete();
  byNumbers.empty();
  EXPECT_EQ(byNumbers.GetBitmap(), nullptr);
  EXPECT_EQ(kept->GetWidth(), 4u);  // still the caller's
  delete kept;

  CXResImage byName(u"green", u"png", &module);
  EXPECT_EQ(byName.GetImage()->GetWidth(), 4u);
  EXPECT_FALSE(byName.load(4, RT_RCDATA, &module));
  EXPECT_FALSE(byName.load(5, RT_RCDATA, &module));
  EXPECT_EQ(byName.GetImage(), nullptr);
  CXResBmp missing(9, RT_RCDATA, &module);
  EXPECT_EQ(missing.GetBitmap(), nullptr);

  CString path;
  ASSERT_TRUE(CXResImage::createTmpImage(IMG_PNG, path, 3, RT_RCDATA, &module));
  EXPECT_TRUE(SamePixels(QImage(QString::fromStdString(ToUtf8(path.str()))), ImageOf(png)));
  CXResImage::removeFile(path);
  EXPECT_FALSE(CXImgConverter::fileExist(path));
  EXPECT_FALSE(CXResImage::createTmpImage(IMG_PNG, path, 9, RT_RCDATA, &module));
  EXPECT_TRUE(path.IsEmpty());
}

// An icon of the size: a colour picture (opaque where `opaque` is true), or a monochrome one
// whose lower mask half is `colour`.
HICON MakeIcon(int size, QRgb colour, bool withColour, QRect opaque, POINT hotSpot = {}) {
  CBitmap mask, picture;
  mask.CreateBitmap(size, withColour ? size : 2 * size);
  mask.Pixels().fill(Qt::white);
  for (int y = size; y < mask.Pixels().height(); ++y)
    for (int x = 0; x < size; ++x) mask.Pixels().setPixel(x, y, 0xFF000000);
  for (int y = opaque.top(); y <= opaque.bottom(); ++y)
    for (int x = opaque.left(); x <= opaque.right(); ++x) mask.Pixels().setPixel(x, y, 0xFF000000);
  picture.CreateBitmap(size, size);
  QImage& xorPlane = withColour ? picture.Pixels() : mask.Pixels();
  const int top = withColour ? 0 : size;
  for (int y = opaque.top(); y <= opaque.bottom(); ++y)
    for (int x = opaque.left(); x <= opaque.right(); ++x) xorPlane.setPixel(x, y + top, colour | 0xFF000000);
  const ICONINFO info{TRUE, DWORD(hotSpot.x), DWORD(hotSpot.y), &mask, withColour ? &picture : nullptr};
  return CreateIconIndirect(&info);
}

struct IconDeleter {
  void operator()(CIcon* icon) const { DestroyIcon(icon); }
};
using IconPtr = std::unique_ptr<CIcon, IconDeleter>;

TEST(ImgCursor, TwoLargeIconsGiveASmallCursorOfTheirTopLeftParts) {
  // A red picture, opaque everywhere, under a black pointer at 1..2 with its hot spot at (1, 1).
  const IconPtr picture(MakeIcon(48, 0xFF0000, true, QRect(0, 0, 48, 48)));
  const IconPtr pointer(MakeIcon(48, 0x000000, true, QRect(1, 1, 2, 2), {1, 1}));
  const struct {
    int largeSize;
    int side;
  } cases[] = {{0, 32}, {1, 48}};
  for (const auto& c : cases) {
    const IconPtr cursor(g_fnCreateCursor(picture.get(), pointer.get(), c.largeSize));
    ASSERT_NE(cursor, nullptr);
    const QImage shown = cursor->Picture();
    EXPECT_EQ(shown.size(), QSize(c.side, c.side));
    EXPECT_EQ(cursor->HotSpot(), (POINT{1, 1}));
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF8080) << "the picture is ghosted";
    EXPECT_EQ(shown.pixel(c.side - 1, c.side - 1), 0xFFFF8080);
    EXPECT_EQ(shown.pixel(1, 1), 0xFF000000) << "the pointer lies on top";
    EXPECT_EQ(cursor->Mask().pixel(5, 5) & 0xFFFFFF, 0u);
  }
}

TEST(ImgCursor, APlacedPointerWidensTheCursorAndMovesItsHotSpot) {
  const IconPtr picture(MakeIcon(48, 0x00FF00, false, QRect(0, 0, 4, 4)));
  const IconPtr pointer(MakeIcon(16, 0x0000FF, true, QRect(0, 0, 1, 1), {2, 3}));
  const IconPtr cursor(g_fnCreateCursor(picture.get(), pointer.get(), CPoint(50, 40), CPoint(10, 10), 0));
  ASSERT_NE(cursor, nullptr);
  const QImage shown = cursor->Picture();
  EXPECT_EQ(shown.size(), QSize(56, 48));
  EXPECT_EQ(cursor->HotSpot(), (POINT{42, 33}));
  EXPECT_EQ(shown.pixel(0, 0), 0xFF00FF00) << "a monochrome picture is not ghosted";
  EXPECT_EQ(qAlpha(shown.pixel(20, 20)), 0);
  EXPECT_EQ(shown.pixel(40, 30), 0xFF0000FF);

  EXPECT_EQ(g_fnCreateCursor(picture.get(), pointer.get(), CPoint(INT32_MAX, 0), CPoint(INT32_MIN, 0), 0), nullptr);
  EXPECT_EQ(g_fnCreateCursor(nullptr, pointer.get(), 0), nullptr);
  EXPECT_EQ(g_fnCreateCursor(picture.get(), nullptr, CPoint(), CPoint(), 0), nullptr);
}

TEST(ImgCursor, ABitmapFromAnIconShowsTheBackgroundWhereItIsTransparent) {
  const IconPtr icon(MakeIcon(8, 0xFF0000, true, QRect(0, 0, 4, 8)));
  HBITMAP bitmap = nullptr;
  ASSERT_TRUE(g_fnGetBmFromIcon(icon.get(), bitmap, Gdiplus::Color::Blue));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Pixels().pixel(0, 0), 0xFFFF0000);
  EXPECT_EQ(bitmap->Pixels().pixel(6, 0), 0xFF0000FF);
  DeleteObject(bitmap);
  EXPECT_FALSE(g_fnGetBmFromIcon(nullptr, bitmap, Gdiplus::Color::Blue));
}

}  // namespace
