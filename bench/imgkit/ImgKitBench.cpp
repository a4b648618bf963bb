// Decoding a 4000 x 3000 JPEG and making a 160 x 120 thumbnail of it through the image manager,
// beside Qt's reader alone on the same file: the difference is the library's own overhead. The
// picture is made when the benchmark starts and removed at its end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <memory>
#include <string>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/Image.h"

namespace {

std::string g_path;

void MakePicture() {
  char pattern[] = "/tmp/imgkit-bench-XXXXXX.jpg";
  const int fd = mkstemps(pattern, 4);
  if (fd < 0) return;
  close(fd);
  QImage picture(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 4000, 3000);
  gradient.setColorAt(0, Qt::darkBlue);
  gradient.setColorAt(1, Qt::yellow);
  painter.fillRect(picture.rect(), gradient);
  for (int i = 0; i < 200; ++i) painter.fillRect((i * 397) % 3800, (i * 211) % 2800, 200, 200, QColor::fromHsv(i % 360, 200, 220));
  painter.end();
  if (picture.save(pattern, "JPEG", 90)) g_path = pattern;
}

void QtReaderDecode(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(g_path));
    benchmark::DoNotOptimize(reader.read());
  }
}

void QtReaderDecodeAndScale(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(g_path));
    benchmark::DoNotOptimize(reader.read().scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
}

void ImgKitDecode(benchmark::State& state) {
  IZtImgMgr* mgr = g_fnCreateImgMgr(nullptr, 5, true);
  IZtImage* image = mgr->getLocalImage(FromUtf8(g_path), true);
  for (auto _ : state) std::unique_ptr<Gdiplus::Image>(image->getImage());
  mgr->release();
}

void ImgKitDecodeAndThumbnail(benchmark::State& state) {
  IZtImgMgr* mgr = g_fnCreateImgMgr(nullptr, 5, true);
  IZtImage* image = mgr->getLocalImage(FromUtf8(g_path), true);
  for (auto _ : state) std::unique_ptr<CBitmap>(image->getThumbnail(160, 120, true, 0xFFFFFF));
  mgr->release();
}

BENCHMARK(QtReaderDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(ImgKitDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(QtReaderDecodeAndScale)->Unit(benchmark::kMillisecond);
BENCHMARK(ImgKitDecodeAndThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  MakePicture();
  if (g_path.empty()) {
    std::fprintf(stderr, "the test picture could not be written\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(g_path.c_str());
  return 0;
}
