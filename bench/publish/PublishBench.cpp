// The PDF publisher on generated chart pages of N boxes (boxes filled and framed, lines joining
// them, a name and a title in each), with its fonts named and embedded, beside QPdfWriter drawing
// the same boxes straight: time, peak memory, file size, and pdftoppm's time to render each file.
//
//   publish_bench [--keep DIR] [N ...]   pages of N boxes (default 1000 and 10000); DIR keeps the
//                                        files written, to compare them between builds
#include <sys/resource.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PdfOut/PdfFromMetafiles.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Box {
  float x, y;
};

// A tree laid out in rows of ten children per parent, in pixels.
std::vector<Box> Layout(int count, float& width, float& height) {
  std::vector<Box> boxes;
  const int across = int(std::ceil(std::sqrt(count * 2.0)));
  for (int i = 0; i < count; ++i) boxes.push_back({float(i % across) * 60 + 10, float(i / across) * 40 + 10});
  width = float(across) * 60 + 20;
  height = float((count + across - 1) / across) * 40 + 20;
  return boxes;
}

std::u16string BoxName(size_t i) {
  const std::string text = "Box " + std::to_string(i);
  return std::u16string(text.begin(), text.end());
}

std::vector<uint8_t> RecordChart(const std::vector<Box>& boxes, float width, float height) {
  const RECTL frame{0, 0, LONG(width / 96 * 2540), LONG(height / 96 * 2540)};
  CEmfRecorder recorder(CEmfRecorder::ScreenReference(), &frame);
  {
    Gdiplus::Graphics g(&recorder);
    Gdiplus::SolidBrush fill(Gdiplus::Color(255, 220, 235, 250));
    Gdiplus::Pen frame(Gdiplus::Color(255, 0, 0, 0), 1);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
    const Gdiplus::Font name(u"Arial", 7, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    const Gdiplus::Font title(u"Arial", 6, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    for (size_t i = 0; i < boxes.size(); ++i) {
      g.FillRectangle(&fill, boxes[i].x, boxes[i].y, 50.0f, 30.0f);
      g.DrawRectangle(&frame, boxes[i].x, boxes[i].y, 50.0f, 30.0f);
      const std::u16string label = BoxName(i), role = u"Title " + BoxName(i / 10);
      g.DrawString(label.c_str(), int(label.size()), &name, Gdiplus::PointF(boxes[i].x + 2, boxes[i].y + 4), &ink);
      g.DrawString(role.c_str(), int(role.size()), &title, Gdiplus::PointF(boxes[i].x + 2, boxes[i].y + 16), &ink);
      if (i) g.DrawLine(&frame, boxes[i / 10].x + 25, boxes[i / 10].y + 30, boxes[i].x + 25, boxes[i].y);
    }
  }
  return recorder.Finish();
}

void StraightPdf(const std::vector<Box>& boxes, float width, float height, const fs::path& file) {
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(96);
  writer.setPageSize(QPageSize(QSizeF(width / 96 * 25.4, height / 96 * 25.4), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF());
  QPainter painter(&writer);
  painter.setBrush(QColor(220, 235, 250));
  QFont name(QStringLiteral("Arial")), title(QStringLiteral("Arial"));
  name.setPixelSize(7), name.setBold(true), title.setPixelSize(6);
  for (size_t i = 0; i < boxes.size(); ++i) {
    painter.drawRect(QRectF(boxes[i].x, boxes[i].y, 50, 30));
    painter.setFont(name);
    painter.drawText(QPointF(boxes[i].x + 2, boxes[i].y + 11), QString::fromStdU16String(BoxName(i)));
    painter.setFont(title);
    painter.drawText(QPointF(boxes[i].x + 2, boxes[i].y + 22), QString::fromStdU16String(u"Title " + BoxName(i / 10)));
    if (i) painter.drawLine(QPointF(boxes[i / 10].x + 25, boxes[i / 10].y + 30), QPointF(boxes[i].x + 25, boxes[i].y));
  }
}

double RenderSeconds(const fs::path& file) {
  const std::string command = "pdftoppm -r 48 -png " + file.string() + " " + (file.parent_path() / "render").string();
  return Seconds([&] {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "pdftoppm failed on %s\n", file.c_str());
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qt(argc, argv);
  std::vector<int> counts;
  fs::path keep;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--keep" && i + 1 < argc) keep = argv[++i];
    else counts.push_back(std::atoi(argv[i]));
  }
  if (counts.empty()) counts = {1000, 10000};
  const fs::path folder = fs::temp_directory_path() / "zt-publish-bench";
  fs::create_directories(folder);
  std::printf("%-8s %-12s %10s %12s %12s %10s\n", "boxes", "writer", "seconds", "peak KB", "bytes", "render s");
  for (int count : counts) {
    float width, height;
    const auto boxes = Layout(count, width, height);
    const auto page = RecordChart(boxes, width, height);
    for (const bool embed : {false, true}) {
      std::string pdf;
      const double ours = Seconds([&] { pdf = PdfFromMetafiles({page}, true, embed); });
      const long oursPeak = PeakKb();
      const fs::path ourFile = folder / "pdfout.pdf";
      std::ofstream(ourFile, std::ios::binary) << pdf;
      std::printf("%-8d %-12s %10.3f %12ld %12ju %10.3f\n", count, embed ? "PdfOut emb." : "PdfOut", ours, oursPeak,
                  std::uintmax_t(fs::file_size(ourFile)), RenderSeconds(ourFile));
      if (!keep.empty()) {
        fs::create_directories(keep);
        fs::copy_file(ourFile, keep / ("pdfout-" + std::to_string(count) + (embed ? "-embedded" : "") + ".pdf"),
                      fs::copy_options::overwrite_existing);
      }
    }
    const fs::path straightFile = folder / "straight.pdf";
    const double straight = Seconds([&] { StraightPdf(boxes, width, height, straightFile); });
    const long straightPeak = PeakKb();
    std::printf("%-8d %-12s %10.3f %12ld %12ju %10.3f\n", count, "QPdfWriter", straight, straightPeak,
                std::uintmax_t(fs::file_size(straightFile)), RenderSeconds(straightFile));
  }
  fs::remove_all(folder);
  return 0;
}
