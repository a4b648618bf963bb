// A chart printed to a PDF file through the extended view's print path (the print list, the
// print loop, the chart's pages drawn on the printer's context), in pages per second and bytes,
// beside QPdfWriter drawing the same boxes straight on the same number of pages.
//
//   print_bench FILE                 a tree as the layout bench reads it
//   print_bench --random N SEED      a random tree of N boxes
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "TreeProject.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class CBenchApp : public CWinApp, public CPrintDataHolder {
public:
  CBenchApp() { initInstance(this); }
};

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The boxes drawn straight, tiled over the pages as the chart's print spreads them.
void StraightPdf(CZTChart& chart, const fs::path& file, int pagesAcross, int pagesDown) {
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(600);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF());
  QPainter painter(&writer);
  CZTBoxList boxes(false);
  chart.GetBoxList(&boxes, 0);
  const double pageWidth = 8.27 * 600, pageHeight = 11.69 * 600;
  for (int down = 0; down < pagesDown; ++down) {
    for (int across = 0; across < pagesAcross; ++across) {
      if (across || down) writer.newPage();
      painter.save();
      painter.translate(-across * pageWidth, -down * pageHeight);
      for (CZTBox* box : boxes) {
        const CDRect r = box->GetDrawRect();
        const QRectF place(r.left * 600, r.top * 600, r.Width() * 600, r.Height() * 600);
        if (!place.intersects(QRectF(across * pageWidth, down * pageHeight, pageWidth, pageHeight))) continue;
        painter.setBrush(QColor(220, 235, 250));
        painter.drawRect(place);
        painter.drawText(place, Qt::AlignCenter, QString::fromStdU16String(box->GetName().str()));
      }
      painter.restore();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  CContourTree tree;
  if (!LoadTree(argc, argv, tree)) {
    std::cerr << "usage: print_bench FILE | print_bench --random N SEED\n";
    return 2;
  }
  CNullHost host;
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  CBenchApp app;
  const fs::path folder = fs::temp_directory_path() / "zt-print-bench";
  fs::create_directories(folder);
  const fs::path printed = folder / "printed.pdf", straight = folder / "straight.pdf";
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(printed.string()));
  CDevMode a4(u"PDF");
  a4.SetPaperSize(9);
  app.SetPrintData(a4.ToBlock(), names.ToBlock());

  CZTExtView view;
  view.Init(made.subChart.get(), nullptr, nullptr);
  CZTExtView::GetPrintSettings(CZTExtView::epsPrint).printWhat = CPrintSettings::kActiveSubChart;
  const double printSeconds = Seconds([&] { view.DoPrint(1); });
  CZTExtView counter;
  counter.AddSubChartToPrint(made.subChart.get(), nullptr);
  const int pages = counter.GetCountPages();
  auto* model = static_cast<CZTChart*>(counter.GetRenderObject(0));
  const CZTPrintInfo* info = model->GetZTPrintInfo(false);
  const double straightSeconds =
      Seconds([&] { StraightPdf(*model, straight, std::max(1, info->pagesAcross), std::max(1, info->pagesDown)); });

  const double boxes = double(tree.Size());
  std::printf("boxes %.0f, pages %d\n", boxes, pages);
  std::printf("%-30s %10.2f s %10.1f pages/s %12ju bytes\n", "print path to PDF", printSeconds,
              pages / printSeconds, std::uintmax_t(fs::exists(printed) ? fs::file_size(printed) : 0));
  std::printf("%-30s %10.2f s %10.1f pages/s %12ju bytes\n", "QPdfWriter straight", straightSeconds,
              pages / straightSeconds, std::uintmax_t(fs::exists(straight) ? fs::file_size(straight) : 0));
  const bool ok = fs::exists(printed);
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
