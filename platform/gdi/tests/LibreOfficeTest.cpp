// LibreOffice as the independent reader of our enhanced metafiles.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "TestCard.h"
#include "platform/CString.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/StringFormat.h"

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

namespace {

struct Word {
  std::string text;
  double x0, y0, x1, y1;
};

// The words pdftotext finds on the first page of the PDF file, with their boxes in points.
std::vector<Word> Words(const std::string& pdf) {
  std::vector<Word> words;
  FILE* pipe = popen(("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (!pipe) return words;
  std::string text;
  char chunk[4096];
  for (size_t read; (read = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, read);
  pclose(pipe);
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator at(text.begin(), text.end(), word), end; at != end; ++at)
    words.push_back({(*at)[5], std::stod((*at)[1]), std::stod((*at)[2]), std::stod((*at)[3]), std::stod((*at)[4])});
  return words;
}

}  // namespace

// LibreOffice sizes a font by the world transform in force when the font is made. Texts of several
// sizes and scales, each after a line (drawn under the base transform), convert at their size and
// place: measured against a text in pixels, which any reading sizes alike.
TEST(GdiLibreOffice, ConvertsTextsAtTheirSizeAndPlace) {
  if (!fixtures::HasTool("soffice")) GTEST_SKIP() << "LibreOffice (libreoffice-draw-nogui) is not installed";
  fixtures::TempDir dir;
  const std::string emf = dir / "texts.emf";
  const struct {
    float points, scale, y;  // y in inches, on the scaled page
  } texts[] = {{8, 1, 0.8f}, {10, 1, 1.3f}, {14, 1, 1.8f}, {24, 1, 2.3f}, {20, 0.5f, 5.6f}};
  {
    Metafile metafile(FromUtf8(emf).GetString(), static_cast<HDC>(nullptr));
    Graphics g(&metafile);
    SolidBrush black(Color(255, 0, 0, 0));
    Pen line(Color(255, 0, 0, 0), 0);
    const StringFormat* typographic = StringFormat::GenericTypographic();
    g.SetPageUnit(UnitPixel);
    Font reference(u"Arial", 20, FontStyleRegular, UnitPixel);  // 15 points, 0.5 inch from the left
    g.DrawString(u"Reference", -1, &reference, PointF(48, 24), typographic, &black);
    g.SetPageUnit(UnitInch);
    for (const auto& t : texts) {
      g.ResetTransform();
      g.DrawLine(&line, 0.1f, t.y * t.scale - 0.05f, 3.9f, t.y * t.scale - 0.05f);
      g.ScaleTransform(t.scale, t.scale);
      Font font(u"Arial", t.points);
      g.DrawString(u"Helen Carter", -1, &font, PointF(0.5f / t.scale, t.y), typographic, &black);
    }
  }
  const std::string command = "cd '" + dir.Path() + "' && HOME='" + dir.Path() +
                              "' soffice --headless --convert-to pdf texts.emf >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<Word> words = Words(dir / "texts.pdf");
  ASSERT_EQ(words.size(), 1 + 2 * std::size(texts)) << words.size();
  const Word& reference = words[0];
  ASSERT_EQ(reference.text, "Reference");
  // pdftotext's box of a word is its font's ascent and descent high.
  const double perPoint = (reference.y1 - reference.y0) / 15;
  for (size_t i = 0; i < std::size(texts); ++i) {
    const Word& helen = words[1 + 2 * i];
    const Word& carter = words[2 + 2 * i];
    const double points = texts[i].points * texts[i].scale;
    ASSERT_EQ(helen.text, "Helen");
    ASSERT_EQ(carter.text, "Carter");
    EXPECT_NEAR((helen.y1 - helen.y0) / perPoint, points, 0.05 * points) << points << " points";
    // Whole words, not letters set apart: "Helen" is 2.6 ems wide in Arial.
    EXPECT_NEAR(helen.x1 - helen.x0, 2.61 * points, 0.1 * points) << points << " points";
    EXPECT_NEAR(helen.x0, reference.x0, 1.0) << points << " points";
    // The top of the text box lies a little above the top pdftotext gives its words.
    const double below = texts[i].y * texts[i].scale * 72 - 18;
    EXPECT_NEAR(helen.y0 - reference.y0, below, 1.0 + 0.1 * points) << points << " points";
  }
}
