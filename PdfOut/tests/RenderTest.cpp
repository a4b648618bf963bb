// Pages rendered by pdftoppm from the PDF beside the same drawing painted straight into an image,
// as the chart's own PNG export paints it. The PNG pairs stay in the folder printed for a person
// to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>

#include "CommandOutput.h"
#include "PageFixtures.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/HatchBrush.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/SolidBrush.h"

namespace fs = std::filesystem;
using namespace Gdiplus;

namespace {

struct Drawing {
  const char* name;
  std::function<void(Graphics&)> draw;
};

void Chart(Graphics& g) {
  SolidBrush fill(Color(255, 220, 235, 250));
  Pen frame(Color(255, 0, 0, 0), 1.5f);
  Pen line(Color(255, 80, 80, 80), 1);
  for (int i = 0; i < 3; ++i) {
    g.FillRectangle(&fill, 20.0f + i * 120, 110.0f, 100.0f, 50.0f);
    g.DrawRectangle(&frame, 20.0f + i * 120, 110.0f, 100.0f, 50.0f);
    g.DrawLine(&line, 190.0f, 70.0f, 70.0f + i * 120, 110.0f);
  }
  g.FillRectangle(&fill, 140.0f, 20.0f, 100.0f, 50.0f);
  g.DrawRectangle(&frame, 140.0f, 20.0f, 100.0f, 50.0f);
}

void Shapes(Graphics& g) {
  LinearGradientBrush gradient(PointF(20, 0), PointF(200, 0), Color(255, 255, 200, 0), Color(255, 0, 80, 200));
  g.FillRectangle(&gradient, 20.0f, 20.0f, 180.0f, 60.0f);
  SolidBrush red(Color(255, 200, 0, 0));
  auto state = g.Save();
  GraphicsPath ellipse;
  ellipse.AddEllipse(220, 20, 120, 80);
  g.SetClip(&ellipse, CombineModeIntersect);
  g.FillRectangle(&red, 200.0f, 0.0f, 200.0f, 200.0f);
  g.Restore(state);
  Pen dashed(Color(255, 0, 0, 0), 2);
  dashed.SetDashStyle(DashStyleDash);
  g.DrawBezier(&dashed, PointF(20, 150), PointF(120, 90), PointF(220, 200), PointF(340, 120));
  g.TranslateTransform(60, 110);
  g.RotateTransform(20);
  g.FillRectangle(&red, 0.0f, 0.0f, 60.0f, 30.0f);
}

// A photo whose quarters tell up from down and left from right, drawn at two sizes.
void Photo(Graphics& g) {
  QImage pixels(40, 30, QImage::Format_RGB32);
  pixels.fill(QColor(0, 90, 200));
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 40; ++x) pixels.setPixel(x, y, x < 20 ? qRgb(220, 30, 30) : qRgb(250, 210, 0));
  Bitmap photo(pixels);
  g.DrawImage(&photo, 30.0f, 30.0f, 120.0f, 90.0f);
  g.DrawImage(&photo, 200.0f, 40.0f, 60.0f, 45.0f);
}

// Over stripes: a picture whose left half is transparent and whose lower part is half
// transparent, and a faded fill.
void Transparent(Graphics& g) {
  SolidBrush stripe(Color(255, 0, 120, 60));
  for (int i = 0; i < 8; ++i) g.FillRectangle(&stripe, 20.0f + i * 40, 20.0f, 20.0f, 150.0f);
  QImage pixels(40, 30, QImage::Format_ARGB32);
  pixels.fill(Qt::transparent);
  for (int y = 0; y < 30; ++y)
    for (int x = 20; x < 40; ++x) pixels.setPixel(x, y, y < 15 ? qRgba(220, 30, 30, 255) : qRgba(250, 210, 0, 128));
  Bitmap picture(pixels);
  g.DrawImage(&picture, 30.0f, 30.0f, 200.0f, 120.0f);
  SolidBrush faded(Color(100, 0, 0, 255));
  g.FillRectangle(&faded, 240.0f, 60.0f, 100.0f, 60.0f);
}

// The six hatches over stripes, with a transparent background above and an opaque one below.
void Hatches(Graphics& g) {
  SolidBrush stripe(Color(255, 250, 200, 0));
  g.FillRectangle(&stripe, 10.0f, 80.0f, 360.0f, 20.0f);
  for (int style = 0; style < 6; ++style) {
    HatchBrush clear(HatchStyle(style), Color(255, 0, 0, 160), Color(0, 0, 0, 0));
    HatchBrush opaque(HatchStyle(style), Color(255, 160, 0, 0), Color(255, 220, 240, 220));
    g.FillRectangle(&clear, 15.0f + style * 60, 20.0f, 50.0f, 70.0f);
    g.FillRectangle(&opaque, 15.0f + style * 60, 95.0f, 50.0f, 70.0f);
  }
}

const Drawing kDrawings[] = {{"chart", Chart}, {"shapes", Shapes}, {"photo", Photo}, {"transparent", Transparent}};

// Pixels whose colours lie further apart than a quarter of the range in any channel.
long Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return long(a.width()) * a.height();
  long count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 || std::abs(qBlue(p) - qBlue(q)) > 64) ++count;
    }
  return count;
}

TEST(RenderTest, PdfPagesMatchTheDrawingPaintedStraight) {
  const fs::path folder = fs::temp_directory_path() / "pdfout-render";
  fs::create_directories(folder);
  for (const auto& drawing : kDrawings) {
    std::string pdf;
    PageContent(RecordPage(drawing.draw), &pdf);
    const fs::path pdfPath = folder / (std::string(drawing.name) + ".pdf");
    std::ofstream(pdfPath, std::ios::binary) << pdf;
    const fs::path rendered = folder / (std::string(drawing.name) + "-pdf");
    ASSERT_EQ(std::system(("pdftoppm -r 96 -singlefile -png " + pdfPath.string() + " " + rendered.string()).c_str()), 0);

    // The 100 x 50 mm frame at 96 dpi.
    QImage straight(378, 189, QImage::Format_RGB32);
    straight.fill(Qt::white);
    {
      CPainterDevice device(&straight, 96, 96);
      Graphics g(&device);
      drawing.draw(g);
    }
    const fs::path own = folder / (std::string(drawing.name) + "-own.png");
    straight.save(QString::fromStdString(own.string()));
    const QImage fromPdf(QString::fromStdString(rendered.string() + ".png"));
    ASSERT_FALSE(fromPdf.isNull()) << drawing.name;
    // Edges fall on different pixels in the two renderers: at most 2% of the page may differ.
    // The page box rounds the frame up to whole points: the frame's part is compared.
    const QImage framed = fromPdf.convertToFormat(QImage::Format_RGB32).copy(0, 0, straight.width(), straight.height());
    const long differing = Differing(framed, straight);
    EXPECT_LT(differing, straight.width() * straight.height() / 50) << drawing.name << ", pages in " << folder;
  }
}

// What a hatch looks like, whatever its spacing and however its lines are stepped: the
// background most pixels show, and the directions (x, y, down-right, up-right) in which a line
// pixel three pixels on is a line pixel too for at least a third of the line pixels.
std::string HatchLook(const QImage& page, const QRect& cell, QRgb line) {
  const auto isLine = [&](int x, int y) {
    const QRgb p = page.pixel(x, y);
    return std::abs(qRed(p) - qRed(line)) + std::abs(qGreen(p) - qGreen(line)) + std::abs(qBlue(p) - qBlue(line)) < 120;
  };
  long lines = 0, along[4] = {};
  std::map<QRgb, long> others;
  const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (int y = cell.top() + 4; y < cell.bottom() - 4; ++y)
    for (int x = cell.left(); x < cell.right() - 4; ++x) {
      if (!isLine(x, y)) {
        ++others[page.pixel(x, y) & 0xFFF0F0F0];
        continue;
      }
      ++lines;
      for (int d = 0; d < 4; ++d) along[d] += isLine(x + 3 * steps[d][0], y + 3 * steps[d][1]);
    }
  std::string look = others.empty() ? "none" : QColor(std::max_element(others.begin(), others.end(), [](auto& a, auto& b) {
                                                 return a.second < b.second;
                                               })->first).name().toStdString();
  for (int d = 0; d < 4; ++d) look += lines && along[d] * 3 > lines ? " xyDU"[d + 1] : '-';
  return look;
}

TEST(RenderTest, HatchesKeepTheirDirectionsAndBackgrounds) {
  const fs::path folder = fs::temp_directory_path() / "pdfout-render";
  fs::create_directories(folder);
  std::string pdf;
  PageContent(RecordPage(Hatches), &pdf);
  const fs::path pdfPath = folder / "hatches.pdf";
  std::ofstream(pdfPath, std::ios::binary) << pdf;
  const fs::path rendered = folder / "hatches-pdf";
  // Without smoothing a hatch line is one pixel wide, as GDI draws it.
  ASSERT_EQ(std::system(("pdftoppm -r 96 -aa no -aaVector no -singlefile -png " + pdfPath.string() + " " +
                         rendered.string()).c_str()), 0);
  QImage straight(378, 189, QImage::Format_RGB32);
  straight.fill(Qt::white);
  {
    CPainterDevice device(&straight, 96, 96);
    Graphics g(&device);
    Hatches(g);
  }
  straight.save(QString::fromStdString((folder / "hatches-own.png").string()));
  const QImage fromPdf = QImage(QString::fromStdString(rendered.string() + ".png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(fromPdf.isNull());
  const char* const expected[] = {"x---", "-y--", "--D-", "---U", "xy--", "--DU"};
  for (int style = 0; style < 6; ++style)
    for (int row = 0; row < 2; ++row) {
      // The cell in pixels of 96 dpi, inside the drawn rectangle.
      const QRect cell(17 + style * 60, row ? 98 : 22, 44, 62);
      const QRgb line = row ? qRgb(160, 0, 0) : qRgb(0, 0, 160);
      const std::string own = HatchLook(straight, cell, line), published = HatchLook(fromPdf, cell, line);
      EXPECT_EQ(published, own) << "style " << style << (row ? " opaque" : " transparent") << ", pages in " << folder;
      EXPECT_EQ(own.substr(own.size() - 4), expected[style]) << "style " << style;
    }
}

// A region record of rectangles (left, top, right, bottom) with `extra` before its data.
std::vector<uint32_t> RegionRecord(const std::vector<uint32_t>& extra, const std::vector<std::array<uint32_t, 4>>& rects) {
  std::vector<uint32_t> fields = {0, 0, 999, 499, uint32_t(32 + 16 * rects.size())};
  fields.insert(fields.end(), extra.begin(), extra.end());
  for (uint32_t v : {32u, 1u, uint32_t(rects.size()), uint32_t(16 * rects.size()), 0u, 0u, 999u, 499u}) fields.push_back(v);
  for (const auto& r : rects) fields.insert(fields.end(), r.begin(), r.end());
  return fields;
}

// The page of a metafile made record by record, rendered from the PDF and played straight,
// each saved as NAME-pdf.png and NAME-own.png.
void RenderBoth(const std::vector<uint8_t>& emf, const std::string& name, QImage& fromPdf, QImage& straight) {
  const fs::path folder = fs::temp_directory_path() / "pdfout-render";
  fs::create_directories(folder);
  std::string pdf;
  PageContent(emf, &pdf);
  const fs::path pdfPath = folder / (name + ".pdf");
  std::ofstream(pdfPath, std::ios::binary) << pdf;
  const fs::path rendered = folder / (name + "-pdf");
  ASSERT_EQ(std::system(("pdftoppm -r 96 -singlefile -png " + pdfPath.string() + " " + rendered.string()).c_str()), 0);
  straight = QImage(378, 189, QImage::Format_RGB32);
  straight.fill(Qt::white);
  HENHMETAFILE handle = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  ASSERT_TRUE(handle);
  MetafileHeader header;
  Metafile::GetMetafileHeader(handle, &header);
  DeleteEnhMetaFile(handle);
  const double sx = 378.0 / header.Width, sy = 189.0 / header.Height;
  CPainterDevice device(&straight, header.DpiX * sx, header.DpiY * sy);
  ASSERT_TRUE(CEmfPlayer::Play(emf, device, Matrix(REAL(sx), 0, 0, REAL(sy), 0, 0), header));
  straight.save(QString::fromStdString((folder / (name + "-own.png")).string()));
  fromPdf = QImage(QString::fromStdString(rendered.string() + ".png"));
  ASSERT_FALSE(fromPdf.isNull());
  fromPdf = fromPdf.convertToFormat(QImage::Format_RGB32).copy(0, 0, straight.width(), straight.height());
}

TEST(RenderTest, RegionFillsAndFramesMatchTheMetafilePlayedStraight) {
  // An L of three rectangles filled in blue, and a frame 20 units wide in red around a region of
  // two rectangles that meet.
  const std::vector<uint8_t> emf =
      CEmfBuilder()
          .Record(emr::CREATEBRUSHINDIRECT, {1, 0, 0xC04000, 0})
          .Record(emr::CREATEBRUSHINDIRECT, {2, 0, 0x0000D0, 0})
          .Record(emr::FILLRGN, RegionRecord({1}, {{50, 50, 250, 150}, {50, 150, 150, 350}, {50, 350, 400, 450}}))
          .Record(emr::FRAMERGN, RegionRecord({2, 20, 20}, {{500, 100, 700, 250}, {550, 250, 900, 400}}))
          .Bytes();
  QImage fromPdf, straight;
  RenderBoth(emf, "regions", fromPdf, straight);
  // The band lies inside the region, along its border only: not where its two rectangles meet.
  const auto at = [&](int x, int y) { return straight.pixel(int(x * 0.378), int(y * 0.378)) & 0xFFFFFF; };
  EXPECT_EQ(at(510, 175), 0xD00000u);
  EXPECT_EQ(at(490, 175), 0xFFFFFFu);
  EXPECT_EQ(at(600, 175), 0xFFFFFFu);
  EXPECT_EQ(at(600, 255), 0xFFFFFFu);
  EXPECT_EQ(at(800, 390), 0xD00000u);
  EXPECT_LT(Differing(fromPdf, straight), straight.width() * straight.height() / 50);
}

TEST(RenderTest, PatternBrushFillsShowTheirBitmapUpright) {
  // An 8 x 8 bitmap (stored bottom row first), its lower half red and its upper half yellow,
  // filling a rectangle; its tiles stand on the page's lower left corner, one pixel a point.
  std::vector<uint32_t> brush = {1, 0, 32, 40, 72, 8 * 24, 40, 8, 8, 1u | 24u << 16, 0, 0, 0, 0, 0, 0};
  const uint32_t red[3] = {0x00FF0000, 0x0000FF00, 0xFF0000FF}, yellow[3] = {0x00FFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (uint32_t row = 0; row < 8; ++row)
    for (uint32_t w = 0; w < 6; ++w) brush.push_back(row < 4 ? red[w % 3] : yellow[w % 3]);
  const std::vector<uint8_t> emf = CEmfBuilder()
                                       .Record(emr::CREATEDIBPATTERNBRUSHPT, brush)
                                       .Record(emr::SELECTOBJECT, {1})
                                       .Record(emr::SELECTOBJECT, {0x80000008})
                                       .Record(emr::RECTANGLE, {100, 100, 500, 400})
                                       .Bytes();
  QImage fromPdf, straight;
  RenderBoth(emf, "pattern", fromPdf, straight);
  // Rows of the 96 dpi page (142 points high) 2 and 6 points above a tile's foot, inside the rectangle.
  for (int tile = 6; tile < 12; ++tile) {
    const auto rowAt = [](double points) { return int(std::floor((142 - points) * 96 / 72)); };
    const QRgb lower = fromPdf.pixel(100, rowAt(tile * 8 + 2)), upper = fromPdf.pixel(100, rowAt(tile * 8 + 6));
    EXPECT_LT(qGreen(lower), 64) << "tile " << tile << ": " << std::hex << lower;
    EXPECT_GT(qGreen(upper), 192) << "tile " << tile << ": " << std::hex << upper;
  }
}

TEST(RenderTest, OnlyTransparentPicturesHaveSoftMasksAndNeedVersion14) {
  const fs::path folder = fs::temp_directory_path() / "pdfout-render";
  fs::create_directories(folder);
  struct Case {
    const char* name;
    void (*draw)(Graphics&);
    bool masked;
  };
  for (const auto& [name, draw, masked] : {Case{"photo", Photo, false}, Case{"transparent", Transparent, true}}) {
    std::string pdf;
    PageContent(RecordPage(draw), &pdf);
    const fs::path pdfPath = folder / (std::string(name) + "-masks.pdf");
    std::ofstream(pdfPath, std::ios::binary) << pdf;
    const std::string images = CommandOutput("pdfimages -list " + pdfPath.string());
    EXPECT_EQ(images.find(" smask ") != std::string::npos, masked) << name << "\n" << images;
    const std::string info = CommandOutput("pdfinfo " + pdfPath.string());
    EXPECT_NE(info.find(masked ? "PDF version:     1.4" : "PDF version:     1.2"), std::string::npos) << name << "\n" << info;
  }
}

TEST(RenderTest, RasterModeThreeMakesThePageOneImage) {
  const fs::path folder = fs::temp_directory_path() / "pdfout-render";
  fs::create_directories(folder);
  CPDFDC dc;
  dc.Options().renderMode = 3;
  dc.Options().jpegLevel = CPdfOptions::kFlateImages;
  ASSERT_TRUE(dc.AddMetafileBytes(RecordPage(Chart), nullptr));
  const fs::path pdfPath = folder / "raster.pdf";
  std::ofstream(pdfPath, std::ios::binary) << dc.SaveToBytes();
  const std::string images = CommandOutput("pdfimages -list " + pdfPath.string());
  // The header lines and one image of the frame at the raster's 288 dpi.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << images;
  EXPECT_NE(images.find(" 1132   568  rgb "), std::string::npos) << images;
  const fs::path rendered = folder / "raster-pdf";
  ASSERT_EQ(std::system(("pdftoppm -r 96 -singlefile -png " + pdfPath.string() + " " + rendered.string()).c_str()), 0);
  QImage straight(378, 189, QImage::Format_RGB32);
  straight.fill(Qt::white);
  {
    CPainterDevice device(&straight, 96, 96);
    Graphics g(&device);
    Chart(g);
  }
  const QImage fromPdf(QString::fromStdString(rendered.string() + ".png"));
  ASSERT_FALSE(fromPdf.isNull());
  const QImage framed = fromPdf.convertToFormat(QImage::Format_RGB32).copy(0, 0, straight.width(), straight.height());
  // Thin lines drawn into the raster and scaled down again come out lighter than vector lines:
  // up to 4% may differ; a shifted, flipped or stretched page differs far more.
  EXPECT_LT(Differing(framed, straight), straight.width() * straight.height() / 25) << "pages in " << folder;
}

}  // namespace
