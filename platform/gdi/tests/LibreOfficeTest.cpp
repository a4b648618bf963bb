// LibreOffice as the independent reader of our enhanced metafiles.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestCard.h"
#include "platform/CString.h"
#include "platform/gdi/Metafile.h"

using namespace Gdiplus;

namespace {
// The bounds of what is not white.
QRect Ink(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!fixtures::Near(image.pixel(x, y), qRgb(255, 255, 255), 8)) ink |= QRect(x, y, 1, 1);
  return ink;
}
}  // namespace

// LibreOffice draws GRADIENTFILL, hatch brushes and premultiplied ALPHABLEND pixels otherwise than
// the format defines, so the comparison samples the parts it draws faithfully.
TEST(GdiLibreOffice, ConvertsTheRecordedCardLikeOurPlayer) {
  if (!fixtures::HasTool("soffice")) GTEST_SKIP() << "LibreOffice (libreoffice-draw-nogui) is not installed";
  fixtures::TempDir dir;
  const std::string emf = dir / "card.emf";
  {
    Metafile metafile(FromUtf8(emf).GetString(), static_cast<HDC>(nullptr));
    Graphics g(&metafile);
    testcard::Draw(g);
  }
  const std::string command = "cd '" + dir.Path() + "' && HOME='" + dir.Path() +
                              "' soffice --headless --convert-to png card.emf >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const QImage theirs = QImage(QString::fromStdString(dir / "card.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(theirs.isNull());
  Image picture(FromUtf8(emf).GetString());
  ASSERT_EQ(picture.GetLastStatus(), Ok);
  QImage ours(testcard::kWidth, testcard::kHeight, QImage::Format_RGB32);
  ours.fill(Qt::white);
  {
    QPainter painter(&ours);
    painter.drawImage(0, 0, picture.Render(testcard::kWidth, testcard::kHeight));
  }
  // Both place the same extent at 96 dpi (LibreOffice centres it on a page).
  const QRect a = Ink(ours), b = Ink(theirs);
  EXPECT_NEAR(a.width(), b.width(), 2);
  EXPECT_NEAR(a.height(), b.height(), 2);
  struct Sample {
    const char* what;
    double x, y;  // inches
  };
  const Sample samples[] = {{"checker image", 2.75, 2.45},     {"turned box", 3.718, 2.839},
                            {"path gradient", 0.65, 1.15},     {"painted gradient", 1.95, 1.15},
                            {"painted gradient", 3.25, 1.9},   {"background", 3.9, 1.0}};
  for (const Sample& s : samples) {
    const QPoint p(int(s.x * 96), int(s.y * 96));
    const QRgb mine = ours.pixel(p), seen = theirs.pixel(p - a.topLeft() + b.topLeft());
    EXPECT_TRUE(fixtures::Near(mine, seen, 48)) << s.what << std::hex << ": ours " << mine << ", LibreOffice " << seen;
  }
}
