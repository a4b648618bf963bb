// The command line's project previewed and printed from the program's chart window: the preview
// shows the chart's own sheet; the Print dialog, accepted as it opens, prints into the PDF file
// the second argument names (the file dialog of the printer's file port answered with it), and
// the chart's page and the view's zoom stay as they were. With ZT_PRINT_ARROWS set the dialog's
// "Include na&vigation arrows" is checked before OK.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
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

// Checked as a click checks it, once the dialog offers it.
void IncludeArrows(QWidget& dialog) {
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
    if (box->text() == "Include na&vigation arrows") {
      Check(box->isEnabled(), "the Print dialog offers navigation arrows");
      if (box->isEnabled() && !box->isChecked()) box->click();
      return;
    }
  Check(false, "the Print dialog has Include navigation arrows");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc < 3) return 2;
  const std::filesystem::path out = argv[2];
  const bool withArrows = std::getenv("ZT_PRINT_ARROWS") != nullptr;
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    Pump();
    const std::string page = Page(view);
    const double zoom = view.GetZoom();
    Check(view.DoFilePrintPreview() && view.GetPreview(), "the preview opens");
    Pump();
    {
      // The sheet as the preview window shows it: white on the grey around it, below the bar.
      const QImage shown = frame.GetSafeHwnd()->grab().toImage();
      QRect sheet;
      for (int y = 40; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixel(x, y) == qRgb(255, 255, 255)) sheet |= QRect(x, y, 1, 1);
      const bool landscape = page.front() == '2';
      Check(!sheet.isEmpty() && (sheet.width() > sheet.height()) == landscape,
            "the preview shows the chart's " + std::string(landscape ? "landscape" : "portrait") + " sheet, not " +
                std::to_string(sheet.width()) + " x " + std::to_string(sheet.height()));
      // The window's grey backdrop stays off the sheet: its corner is paper.
      Check(!sheet.isEmpty() && shown.pixel(sheet.left() + 3, sheet.top() + 3) == qRgb(255, 255, 255),
            "the preview's sheet has no backdrop over it");
    }
    // Closed with its bar's Close button.
    for (QPushButton* button : frame.GetSafeHwnd()->findChildren<QPushButton*>())
      if (button->text() == "&Close" && button->isVisible()) {
        button->click();
        break;
      }
    Pump();
    Check(!view.IsPreviewActive(), "the preview closes");
    bool accepted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (accepted || !shown || !shown->isVisible() || shown->windowTitle() != "Print") return;
      if (withArrows) IncludeArrows(*shown);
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
