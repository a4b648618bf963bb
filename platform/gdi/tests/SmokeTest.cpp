#include <gtest/gtest.h>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"

using namespace Gdiplus;

TEST(GdiSmoke, FillsARectangle) {
  Bitmap bitmap(10, 10);
  {
    Graphics g(&bitmap);
    SolidBrush red(Color(255, 255, 0, 0));
    g.FillRectangle(&red, 2.0f, 2.0f, 4.0f, 4.0f);
  }
  Color c;
  bitmap.GetPixel(3, 3, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
}
