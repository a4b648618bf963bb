// Drawing 10,000 chart boxes (rounded outline, border, two text lines, a connector): through the
// Graphics front-end and the QPainter device, straight on QPainter, recorded as EMF and played back.
// Reported per box: time, and bytes of EMF.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <memory>

#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/SolidBrush.h"

namespace {

using namespace Gdiplus;
constexpr int kColumns = 100, kRows = 100, kBoxes = kColumns * kRows;
constexpr double kPitchX = 0.25, kPitchY = 0.2, kWidth = 0.2, kHeight = 0.12, kRadius = 0.03;

GraphicsPath RoundedBox(REAL x, REAL y) {
  GraphicsPath p;
  const REAL d = REAL(2 * kRadius), w = REAL(kWidth), h = REAL(kHeight);
  p.AddArc(x, y, d, d, 180, 90);
  p.AddArc(x + w - d, y, d, d, 270, 90);
  p.AddArc(x + w - d, y + h - d, d, d, 0, 90);
  p.AddArc(x, y + h - d, d, d, 90, 90);
  p.CloseFigure();
  return p;
}

void DrawBoxes(Graphics& g) {
  g.SetPageUnit(UnitInch);
  g.SetSmoothingMode(SmoothingModeHighQuality);
  SolidBrush fill(Color(255, 230, 240, 255)), ink(Color(255, 0, 0, 0));
  Pen border(Color(255, 20, 40, 120), 0.01f), connector(Color(255, 80, 80, 80), 0.005f);
  Font font(u"Arial", 4);
  StringFormat format(*StringFormat::GenericTypographic());
  format.SetAlignment(StringAlignmentCenter);
  for (int i = 0; i < kBoxes; ++i) {
    const REAL x = REAL((i % kColumns) * kPitchX + 0.02), y = REAL((i / kColumns) * kPitchY + 0.04);
    const GraphicsPath box = RoundedBox(x, y);
    g.FillPath(&fill, &box);
    g.DrawPath(&border, &box);
    g.DrawString(u"Firstname Name", -1, &font, RectF(x, y + 0.01f, REAL(kWidth), 0.05f), &format, &ink);
    g.DrawString(u"Position title", -1, &font, RectF(x, y + 0.06f, REAL(kWidth), 0.05f), &format, &ink);
    g.DrawLine(&connector, x + REAL(kWidth / 2), y, x + REAL(kWidth / 2), y - 0.04f);
  }
}

void DrawBoxesOnQPainter(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(96, 96);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(4);
  p.setFont(font);
  const QPen border(QColor(20, 40, 120), 0.01), connector(QColor(80, 80, 80), 0.005), ink(Qt::black);
  const QBrush fill(QColor(230, 240, 255));
  for (int i = 0; i < kBoxes; ++i) {
    const double x = (i % kColumns) * kPitchX + 0.02, y = (i / kColumns) * kPitchY + 0.04;
    QPainterPath box;
    box.addRoundedRect(QRectF(x, y, kWidth, kHeight), kRadius, kRadius);
    p.fillPath(box, fill);
    p.strokePath(box, border);
    p.setPen(ink);
    p.save();
    p.translate(x, y);
    p.scale(1.0 / 96, 1.0 / 96);
    p.drawText(QRectF(0, 0.01 * 96, kWidth * 96, 0.05 * 96), Qt::AlignHCenter, QStringLiteral("Firstname Name"));
    p.drawText(QRectF(0, 0.06 * 96, kWidth * 96, 0.05 * 96), Qt::AlignHCenter, QStringLiteral("Position title"));
    p.restore();
    p.setPen(connector);
    p.drawLine(QPointF(x + kWidth / 2, y), QPointF(x + kWidth / 2, y - 0.04));
  }
}

QImage Canvas() {
  QImage image(int(kColumns * kPitchX * 96), int(kRows * kPitchY * 96), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

std::vector<uint8_t> RecordBoxes() {
  Metafile metafile(static_cast<HDC>(nullptr), EmfTypeEmfOnly);
  {
    Graphics g(&metafile);
    DrawBoxes(g);
  }
  return metafile.MetafileBytes();
}

void PerBox(benchmark::State& state) {
  state.SetItemsProcessed(int64_t(state.iterations()) * kBoxes);
  state.counters["us_per_box"] = benchmark::Counter(double(kBoxes) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_BoxesThroughPainterDevice(benchmark::State& state) {
  QImage image = Canvas();
  for (auto _ : state) {
    CPainterDevice device(&image, 96, 96);
    Graphics g(&device);
    DrawBoxes(g);
  }
  PerBox(state);
}

void BM_BoxesStraightOnQPainter(benchmark::State& state) {
  QImage image = Canvas();
  for (auto _ : state) {
    QPainter painter(&image);
    DrawBoxesOnQPainter(painter);
  }
  PerBox(state);
}

void BM_BoxesRecordedAsEmf(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) bytes = RecordBoxes().size();
  PerBox(state);
  state.counters["emf_bytes_per_box"] = double(bytes) / kBoxes;
}

void BM_BoxesPlayedFromEmf(benchmark::State& state) {
  const std::vector<uint8_t> emf = RecordBoxes();
  MetafileHeader header;
  CMetafileInfo::Read(emf.data(), emf.size(), header);
  QImage image = Canvas();
  for (auto _ : state) {
    CPainterDevice device(&image, 96, 96);
    CEmfPlayer::Play(emf, device, Matrix(), header);
  }
  PerBox(state);
}

BENCHMARK(BM_BoxesThroughPainterDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxesStraightOnQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxesRecordedAsEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxesPlayedFromEmf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
