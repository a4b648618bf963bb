// The bitmap button: its picture unscaled in the middle of the classic push-button frame, a black
// outline, and the focus rectangle only while it has the focus.
#include <gtest/gtest.h>

#include <QImage>

#include "ZTViewCtrl/XBitmapButton.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Frame.h"

namespace {

QImage Drawn(CXBitmapButton& button, UINT state) {
  QImage image(20, 16, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    DRAWITEMSTRUCT item{};
    item.itemState = state;
    item.hDC = &dc;
    item.rcItem = CRect(0, 0, 20, 16);
    button.DrawItem(&item);
  }
  return image;
}

TEST(XBitmapButtonTest, TheBitmapSitsUnscaledInTheMiddleOfTheFrame) {
  CFrameWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, u"Bar", WS_VISIBLE, CRect(0, 0, 100, 40), nullptr, 0));
  CXBitmapButton button;
  ASSERT_TRUE(button.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 20, 16), &parent, 12804));

  const QImage bare = Drawn(button, 0);
  EXPECT_EQ(bare.pixel(0, 0), qRgb(0, 0, 0));    // the black outline
  EXPECT_EQ(bare.pixel(19, 15), qRgb(0, 0, 0));
  const QRgb face = bare.pixel(10, 8);
  EXPECT_NE(face, qRgb(255, 0, 0));

  auto* bitmap = new CBitmap;
  QImage red(5, 3, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  ASSERT_TRUE(bitmap->CreateFromPixels(red));
  button.SetBitmap(bitmap);
  EXPECT_FALSE(button.IsThemed());  // no visual styles here
  const QImage shown = Drawn(button, 0);
  // (20 - 5) / 2 = 7 and (16 - 3) / 2 = 6: columns 7 to 11, rows 6 to 8.
  for (int x = 0; x < 20; ++x)
    for (int y = 3; y < 13; ++y) {
      const bool inside = x >= 7 && x <= 11 && y >= 6 && y <= 8;
      EXPECT_EQ(shown.pixel(x, y) == qRgb(255, 0, 0), inside) << x << "," << y;
    }

  // The dotted focus rectangle lies on the rectangle 3 pixels inside.
  const QImage focused = Drawn(button, ODS_FOCUS);
  int changed = 0;
  for (int x = 3; x < 17; ++x) changed += focused.pixel(x, 3) != shown.pixel(x, 3);
  EXPECT_GT(changed, 0);
  EXPECT_EQ(focused.pixel(10, 7), qRgb(255, 0, 0));
  button.SetBitmap(nullptr);  // keeps the one it has
  EXPECT_EQ(Drawn(button, 0).pixel(9, 7), qRgb(255, 0, 0));
  button.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
