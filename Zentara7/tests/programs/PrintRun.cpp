// The command line's project previewed and printed from the program's chart window: the preview
// shows the chart's own sheet; the Print dialog, accepted as it opens, prints into the PDF file
// the second argument names (the file dialog of the printer's file port answered with it), and
// the chart's page and the view's zoom stay as they were.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
#include "view/PrintPreview.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "vlx/XChart.h"

using namespace runchecks;

namespace {

// The chart's page as its master page stores it: orientation and paper.
std::string Page(CZentaraView& view) {
  XPtr<XChart> chart = view.GetZTChart()->GetXChart();
  XPtr<XChSubChart> master;
  CSubChartStyle style(CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PAPER_SIZE);
  if (!chart || !chart->GetMasterPage(&master) || !master || !master->GetSubChartStyle(style)) return "none";
  return std::to_string(style.orientation) + " " + std::to_string(style.paperSize) + " " +
         std::to_string(style.paperExtent.first) + " x " + std::to_string(style.paperExtent.second);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc < 3) return 2;
  const std::filesystem::path out = argv[2];
  return RunInChartWindow([&](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    Pump();
    const std::string page = Page(view);
    const double zoom = view.GetZoom();
    Check(view.DoFilePrintPreview() && view.GetPreview(), "the preview opens");
    if (CZTPrintPreview* preview = view.GetPreview()) {
      const QImage shown = preview->RenderPage(1);
      const bool landscape = page.front() == '2';
      Check(!shown.isNull() && (shown.width() > shown.height()) == landscape,
            "the preview shows the chart's " + std::string(landscape ? "landscape" : "portrait") + " sheet, not " +
                std::to_string(shown.width()) + " x " + std::to_string(shown.height()));
      // The window's grey backdrop stays off the sheet: the page's corner is paper.
      Check(!shown.isNull() && qGray(shown.pixel(10, 10)) > 250, "the preview's sheet has no backdrop over it");
      view.OnEndPrintPreview(preview);
    }
    Pump();
    bool accepted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (accepted || !shown || !shown->isVisible() || shown->windowTitle() != "Print") return;
      for (QPushButton* button : shown->findChildren<QPushButton*>())
        if (button->text() == "OK") {
          accepted = true;
          button->click();
          return;
        }
    });
    poll.start(20);
    CFileDialogAnswer answer(out);
    view.DoPrint(0);
    Pump();
    Check(accepted, "the Print dialog opens");
    Check(std::filesystem::exists(out), "the dialog's print writes the file");
    Check(Page(view) == page, "the chart's page stays " + page + ", not " + Page(view));
    Check(view.GetZoom() == zoom, "the view's zoom stays " + std::to_string(zoom) + ", not " + std::to_string(view.GetZoom()));
  });
}
