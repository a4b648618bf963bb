// Text measured and drawn on several threads at once: Qt's FreeType faces belong to the thread
// that made them, so each thread draws with raw fonts of its own and gets the same pixels as one
// thread alone.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"
#include "src/FontFace.h"

using namespace Gdiplus;

namespace {

// Lines in three faces and sizes, drawn as the chart draws box texts.
QImage DrawLines() {
  Bitmap bitmap(240, 120);
  {
    Graphics g(&bitmap);
    g.SetPageUnit(UnitPixel);
    g.Clear(Color(255, 255, 255));
    SolidBrush ink(Color(0, 0, 0));
    const struct {
      const WCHAR* family;
      REAL size;
      int style;
    } lines[] = {{u"Arial", 9, FontStyleRegular}, {u"Times New Roman", 13, FontStyleBold}, {u"Courier New", 7.5f, FontStyleItalic}};
    REAL y = 2;
    for (const auto& line : lines) {
      Font font(line.family, line.size, line.style);
      g.DrawString(u"Director of Finance, 0123456789", -1, &font, PointF(2, y), &ink);
      y += 30;
    }
  }
  return bitmap.PixelsForDrawing().copy();
}

TEST(GdiFontThreads, EachThreadDrawsWithRawFontsOfItsOwn) {
  const CFontFace& face = CFontFace::Get(u"Liberation Sans", false, false);
  const QRawFont& here = face.Raw();
  ASSERT_TRUE(here.isValid());
  EXPECT_TRUE(face.Raw() == here);
  bool valid = false, shared = true;
  std::thread([&] {
    const QRawFont& own = face.Raw();
    valid = own.isValid();
    // Only the engines are compared: the main thread's font stays untouched here.
    shared = own == here;
  }).join();
  EXPECT_TRUE(valid);
  EXPECT_FALSE(shared);
}

TEST(GdiFontThreads, TextDrawnOnManyThreadsAtOnceMatchesTextDrawnAlone) {
  const QImage alone = DrawLines();
  constexpr int kThreads = 6, kRounds = 15;
  std::vector<int> differing(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) differing[size_t(t)] += DrawLines() != alone;
    });
  int differingHere = 0;
  for (int round = 0; round < kRounds; ++round) differingHere += DrawLines() != alone;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(differingHere, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(differing[size_t(t)], 0) << "thread " << t;
}

}  // namespace
