// Opens, lays out and exports the chart of a project made from a tree, one field a box, and reports
// time and memory per box for each step, beside the makers alone on the same tree and the same
// rectangles and texts drawn straight with QPainter.
//
//   chart_bench FILE [OUT]              a tree as the layout bench reads it, "id parent width height"
//   chart_bench --random N SEED [OUT]   a random tree of N boxes
//   OUT: the folder the pictures are written to (the current one unless given)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "MakerLayout.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/ChartExporter.h"

namespace {

void Print(const char* name, const Step& step, double boxes) {
  std::printf("%-32s %10.2f us/box %10.1f bytes/box at peak%s\n", name, step.seconds * 1e6 / boxes,
              double(step.peakKiB) * 1024 / boxes, step.ok ? "" : "  FAILED");
}

// The picture's pixel size as the chart makes it: the export frame at 96 dpi, its larger side 2048
// at most.
QSize PictureSize(const CDRect& frame) {
  const double scale = std::min(96.0, 2048.0 / std::max({frame.Width(), frame.Height(), 1e-9}));
  return {std::max(1, int(std::lround(frame.Width() * scale))), std::max(1, int(std::lround(frame.Height() * scale)))};
}

// The area the exports cover: the export frame without the view margins.
CDRect ExportFrame(CZTChart& chart) {
  chart.RemoveViewMargins();
  const CDRect frame = CChartExporter::Frame(chart);
  chart.RestoreViewMargins();
  return frame;
}

// The boxes' rectangles with their texts, straight into a picture of the export frame.
bool DrawStraight(CZTChart& chart, const TreeProject& project, const QSize& size, const std::string& path) {
  const CDRect frame = ExportFrame(chart);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(QFont(QStringLiteral("Arial"), 10));
  const double scale = size.width() / frame.Width();
  CZTBoxList boxes(false);
  chart.GetBoxList(&boxes, 0);
  for (CZTBox* box : boxes) {
    const CDRect r = box->GetRect(false);
    const QRectF pixels((r.left - frame.left) * scale, (r.top - frame.top) * scale, r.Width() * scale,
                        r.Height() * scale);
    painter.drawRect(pixels);
    const auto text = project.texts.find(box->GetXPosition());
    if (text != project.texts.end())
      painter.drawText(pixels, Qt::AlignCenter, QString::fromStdU16String(text->second));
  }
  painter.end();
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  // Laying out measures the boxes' texts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const bool random = argc > 1 && std::string(argv[1]) == "--random";
  const int treeArgs = random ? 4 : 2;
  CContourTree tree;
  if ((argc != treeArgs && argc != treeArgs + 1) || !LoadTree(treeArgs, argv, tree)) {
    std::cerr << "usage: chart_bench FILE [OUT] | chart_bench --random N SEED [OUT]\n";
    return 2;
  }
  const std::filesystem::path out = argc > treeArgs ? argv[treeArgs] : ".";
  std::filesystem::create_directories(out);
  const std::u16string png = (out / "chart.png").u16string(), emf = (out / "chart.emf").u16string();
  const std::string straight = (out / "qpainter.png").string();

  CNullHost host;
  TreeProject project = MakeTreeProject(host, tree, u"Name");
  const double n = static_cast<double>(tree.Size());
  std::unique_ptr<CZTChart> chart;
  const Step open = Measure([&] {
    chart = std::make_unique<CZTChart>(project.subChart.get());
    chart->Init(nullptr, nullptr);
    return chart->GetRootGroupBox() != nullptr;
  });
  CLayoutInfo full(CLayoutInfo::kBoxes);
  const Step layout = Measure([&] {
    chart->Layout(&full);
    return true;
  });
  const QSize size = PictureSize(ExportFrame(*chart));
  // The picture of the chart as a user exports it; it opens and lays out a chart of its own.
  const Step picture = Measure(
      [&] { return CZTChart::CreatePicture(png.c_str(), project.subChart.get(), eflPng, true, nullptr, nullptr, nullptr); });
  const Step metafile = Measure([&] { return chart->SaveAsMetafile(emf.c_str(), true, nullptr); });
  const Step makers = Measure([&] {
    LayOutOnce(tree);
    return true;
  });
  const Step qpainter = Measure([&] { return DrawStraight(*chart, project, size, straight); });

  std::printf("boxes %zu, picture %d x %d pixels\n", tree.Size(), size.width(), size.height());
  Print("chart opened", open, n);
  Print("chart laid out", layout, n);
  Print("PNG (opened and laid out too)", picture, n);
  Print("EMF", metafile, n);
  Print("makers alone, one layout", makers, n);
  Print("QPainter alone, PNG", qpainter, n);
  return open.ok && picture.ok && metafile.ok && qpainter.ok ? 0 : 1;
}
