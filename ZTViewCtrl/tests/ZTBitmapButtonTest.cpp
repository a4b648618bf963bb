// The picture button: the picture each state shows, the transparent colour taken from the
// picture, and the focus rectangle made for it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include "controls/ZTBitmapButton.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

namespace {

QByteArray Png(QRgb fill, QRgb corner) {
  QImage image(12, 12, QImage::Format_ARGB32);
  image.fill(fill);
  image.setPixel(0, 0, corner);
  image.setPixel(11, 11, corner);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class ZTBitmapButtonTest : public ::testing::Test {
protected:
  ZTBitmapButtonTest()
      : normal(Png(qRgb(0, 0, 255), qRgb(255, 0, 255))),
        selected(Png(qRgb(255, 0, 0), qRgb(255, 0, 0))),
        data{{2, nullptr, 7101, nullptr, reinterpret_cast<const BYTE*>(normal.constData()), DWORD(normal.size())},
             {2, nullptr, 7102, nullptr, reinterpret_cast<const BYTE*>(selected.constData()), DWORD(selected.size())}},
        module("pictures", nullptr, 0, data, 2),
        chain(&module, u"PicturesRes") {}
  void SetUp() override {
    ASSERT_TRUE(parent.Create(nullptr, u"Page", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  }
  // What the button draws in a state (ODS_ flags).
  QImage Drawn(CZTBitmapButton& button, UINT state) {
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      DRAWITEMSTRUCT item{};
      item.itemState = state;
      item.hDC = &dc;
      item.rcItem = CRect(0, 0, 12, 12);
      button.DrawItem(&item);
    }
    return image;
  }
  QByteArray normal, selected;
  ResData data[2];
  CResModule module;
  CLibraryResources chain;
  CWnd parent;
};

TEST_F(ZTBitmapButtonTest, EachStateShowsItsPicture) {
  CZTBitmapButton button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 22, 22), &parent, 1));
  EXPECT_FALSE(button.LoadBitmaps(7999)) << "no normal picture";
  ASSERT_TRUE(button.LoadBitmaps(7101, 7102));
  EXPECT_EQ(Drawn(button, 0).pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(Drawn(button, ODS_SELECTED).pixel(5, 5), qRgb(255, 0, 0));
  button.SetSelectStatus(1);
  EXPECT_EQ(Drawn(button, 0).pixel(5, 5), qRgb(255, 0, 0)) << "the select status shows the selected picture";
  button.SetSelectStatus(0);
  // Without a focus picture the focused one has a dotted frame 3 pixels in.
  const QImage focused = Drawn(button, ODS_FOCUS);
  int dots = 0;
  for (int x = 3; x <= 8; ++x) dots += focused.pixel(x, 3) == qRgb(0, 0, 0);
  EXPECT_GE(dots, 2);
  EXPECT_LE(dots, 4) << "dotted, not solid";
  EXPECT_EQ(focused.pixel(1, 1), qRgb(0, 0, 255));
  EXPECT_EQ(focused.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(button.GetFocusRect().Width, 6);

  // No selected picture: the selected state shows the normal one.
  CZTBitmapButton plain;
  ASSERT_TRUE(plain.Create(u"", WS_CHILD | WS_VISIBLE, CRect(30, 10, 42, 22), &parent, 2));
  ASSERT_TRUE(plain.LoadBitmaps(7101, 0, 0));
  EXPECT_FALSE(plain.HasSelectedImage());
  EXPECT_EQ(Drawn(plain, ODS_SELECTED).pixel(5, 5), qRgb(0, 0, 255));
}

TEST_F(ZTBitmapButtonTest, TheTransparentColourShowsTheFace) {
  CZTBitmapButton button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 22, 22), &parent, 1));
  ASSERT_TRUE(button.LoadBitmaps(7101));
  button.SetTransparentColor(Gdiplus::Color(255, 1, 2, 3));
  EXPECT_EQ(button.GetTransparentColor().GetValue(), 0xFF000000u) << "only with the transparent flag";
  EXPECT_EQ(Drawn(button, 0).pixel(11, 11), qRgb(255, 0, 255));
  button.SetFlags(CZTBitmapButton::kTransparent);
  EXPECT_EQ(button.GetFlags(), DWORD(CZTBitmapButton::kTransparent | CZTBitmapButton::kColorFromImage));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QImage drawn = Drawn(button, 0);
  EXPECT_EQ(drawn.pixel(11, 11), qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
  EXPECT_EQ(drawn.pixel(5, 5), qRgb(0, 0, 255));
}

}  // namespace
