// The PDF publisher on a chart page of N boxes, each with a photo of M distinct ones, with image
// compression on (JPEG) and off (Flate): time, file size and the number of image objects, which
// is one per distinct photo however often it is drawn.
//
//   pdf_photo_bench [N [M]]          N boxes (default 1000) and M distinct photos (default 50)
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PdfOut/PdfFromMetafiles.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"

namespace {

// A portrait-like photo: a gradient background, a face-coloured oval and a shirt, its hue
// chosen by `seed`.
QImage Photo(int seed) {
  QImage photo(48, 64, QImage::Format_RGB32);
  const int hue = (seed * 37) % 360;
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      const double dx = (x - 24) / 12.0, dy = (y - 24) / 15.0;
      QColor c = QColor::fromHsv(hue, 60, 120 + y * 2);
      if (dx * dx + dy * dy < 1) c = QColor(230 - seed % 40, 190, 160);
      if (y > 44 && std::abs(x - 24) < 10 + (y - 44)) c = QColor::fromHsv((hue + 180) % 360, 150, 140);
      photo.setPixel(x, y, c.rgb());
    }
  return photo;
}

std::vector<uint8_t> RecordChart(int boxes, int photos) {
  const int across = int(std::ceil(std::sqrt(boxes * 2.0)));
  const float width = float(across) * 60 + 20, height = float((boxes + across - 1) / across) * 80 + 20;
  const RECTL frame{0, 0, LONG(width / 96 * 2540), LONG(height / 96 * 2540)};
  std::vector<Gdiplus::Bitmap> pictures;
  for (int i = 0; i < photos; ++i) pictures.emplace_back(Photo(i));
  CEmfRecorder recorder(CEmfRecorder::ScreenReference(), &frame);
  {
    Gdiplus::Graphics g(&recorder);
    Gdiplus::SolidBrush fill(Gdiplus::Color(255, 220, 235, 250));
    Gdiplus::Pen line(Gdiplus::Color(255, 0, 0, 0), 1);
    for (int i = 0; i < boxes; ++i) {
      const float x = float(i % across) * 60 + 10, y = float(i / across) * 80 + 10;
      g.FillRectangle(&fill, x, y, 50.0f, 70.0f);
      g.DrawRectangle(&line, x, y, 50.0f, 70.0f);
      g.DrawImage(&pictures[size_t(i % photos)], x + 5, y + 5, 40.0f, 53.0f);
    }
  }
  return recorder.Finish();
}

size_t Images(const std::string& pdf) {
  size_t count = 0;
  for (size_t at = pdf.find("/Subtype /Image"); at != std::string::npos; at = pdf.find("/Subtype /Image", at + 1)) ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qt(argc, argv);
  const int boxes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int photos = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  const std::vector<uint8_t> page = RecordChart(boxes, photos);
  std::printf("%-8s %-8s %-14s %10s %12s %8s\n", "boxes", "photos", "compression", "seconds", "bytes", "images");
  for (const bool compress : {true, false}) {
    const auto start = std::chrono::steady_clock::now();
    const std::string pdf = PdfFromMetafiles({page}, compress, false, compress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-8d %-8d %-14s %10.3f %12zu %8zu\n", boxes, photos, compress ? "on (JPEG)" : "off (Flate)", seconds,
                pdf.size(), Images(pdf));
  }
  return 0;
}
