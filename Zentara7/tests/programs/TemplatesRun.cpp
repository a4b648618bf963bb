// The Templates palette of a user's first start on a virtual X display: the start copies the
// installation's templates and example chart into the user's folders, a new chart brings the
// palette forward with its Design list of thumbnails, a double click on a thumbnail (the display's
// own pointer, xdotool) applies it to the chart in one step, and a template copied into the folder
// while the program runs joins its list; a design dragged from the list onto a box of the chart is taken by the chart's
// template application, and the same drag record from another process is no template. With ZT_TEMPLATES_SECOND_START the start is the user's second one, whose lists
// are filled again (the test checks that it copied nothing). A picture of the screen goes to
// ZT_TEMPLATES_SCREEN. Each check that fails prints "FAIL <what>"; the exit status is the number
// of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "RunChecks.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XOleDragCtrls.h"
#include "app/OfficeAddins.h"
#include "app/ZentaraApp.h"
#include "document/ZTModel.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DragDrop.h"
#include "templates/TemplPalette.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;
using namespace runchecks;

constexpr int kWaitMilliseconds = 20000;

bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted() || !process.waitForFinished(kWaitMilliseconds)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  return process.exitCode() == 0;
}

bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition() && !waited.hasExpired(kWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

int UndoSteps(CZentaraView* view) {
  XProject* project = view && view->GetModel() ? view->GetModel()->GetProject() : nullptr;
  XPtr<XIterator> steps;
  return project && project->EnumUndoSteps(&steps) && steps ? int(steps->GetSize()) : 0;
}

// The fill of the chart's first box.
COLORREF FirstFill(CZentaraView* view) {
  CZTBoxList boxes(false);
  if (view && view->GetZTChart()) view->GetZTChart()->GetBoxList(&boxes, 0);
  CBoxStyle style(CBoxStyle::M_BACKGROUND);
  XChPosition* first = boxes.IsEmpty() ? nullptr : static_cast<CZTBox*>(boxes.GetHead())->GetXPosition();
  return first && first->GetBoxStyle(style, 0) ? style.background.color : CBackground::kNoColor;
}

// The design list's first row dragged onto the first box of the chart view: whether the data was
// a template with that row's path while it was dragged, and the effect of the drop (none unless
// the chart's template application took it).
DROPEFFECT DragDesignOntoChart(CZentaraApp& app, CTmplListCtrl* design, CZentaraView* view, bool& held) {
  CZTBoxList boxes(false);
  if (view->GetZTChart()) view->GetZTChart()->GetBoxList(&boxes, 0);
  held = false;
  if (boxes.IsEmpty()) return DROPEFFECT_NONE;
  CDRect rect = static_cast<CZTBox*>(boxes.GetHead())->GetHighlightRect();
  view->ABStoDP(rect);
  const CPoint over(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  design->ClearSelection();
  design->SelectItem(0);
  DROPEFFECT effect = DROPEFFECT_NONE;
  const DragRunner replay = ReplayingDragRunner({{view, over}, {view, over}});
  SetDragRunner([&](QMimeData* data, DROPEFFECT allowed, COleDropSource& source) {
    COleDataObject dragged;
    dragged.Attach(data);
    held = app.IsTemplateData(&dragged) && app.GetTemplatePath(&dragged) == design->GetPathOf(0);
    effect = replay(data, allowed, source);
    return effect;
  });
  NMLISTVIEW begin{};
  begin.hdr.code = LVN_BEGINDRAG;
  begin.hdr.hwndFrom = design->GetSafeHwnd();
  begin.iItem = 0;
  design->SendMessage(OCM_NOTIFY, 0, LPARAM(&begin));
  SetDragRunner({});
  return effect;
}

// The list's drag record as another process would offer it.
bool ForeignRecordIsTemplate(CZentaraApp& app) {
  COleDataSource other;
  other.CacheGlobalData(CXOleDragListCtrl::getClipboardFormat(), CXOleDragListCtrl::CDragInfo().Write());
  bool held = true;
  SetDragRunner([&](QMimeData* data, DROPEFFECT, COleDropSource&) {
    const std::unique_ptr<QMimeData> owned(data);
    COleDataObject foreign;
    foreign.Attach(data);
    held = app.IsTemplateData(&foreign) || !app.GetTemplatePath(&foreign).IsEmpty();
    return DROPEFFECT_NONE;
  });
  other.DoDragDrop(DROPEFFECT_COPY);
  SetDragRunner({});
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* screen = std::getenv("ZT_TEMPLATES_SCREEN");
  const char* home = std::getenv("HOME");
  if (!screen || !home) {
    std::fprintf(stderr, "templates_run needs ZT_TEMPLATES_SCREEN and HOME\n");
    return 2;
  }
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  const fs::path charts = fs::path(home) / "Documents" / "My Charts", templates = charts / "Templates";
  Check(fs::exists(charts / "Sample Organization.ztx"), "the example chart is copied");
  Check(fs::exists(templates / "Classic.ztxt") && fs::exists(templates / "Box" / "Photo Box.ztxt") &&
            fs::exists(templates / "Branch" / "Company.ztxt"),
        "the templates are copied");
  Check(app.GetProfileString(u"UsrProfiles", OfficeAddins::CurrentUserName()) == u"554", "the user's set-up is stamped");
  CTemplPalette* palette = app.GetTemplatePalette();
  Check(palette != nullptr, "the Templates palette is made");
  if (palette && std::getenv("ZT_TEMPLATES_SECOND_START")) {
    CTmplListCtrl* box = palette->GetShortcutBar()->GetList(1);
    Check(WaitFor([&] { return box->GetItemCount() == 1; }), "the Box list shows its template again");
  } else if (palette) {
    // New asks for the chart to start from: the first choice, as it comes.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      CWnd* dialog = modal && modal->isVisible() ? CWnd::FromHandle(modal) : nullptr;
      if (!dialog) return;
      answer.stop();
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    answer.start(50);
    palette->ShowList(1);
    app.m_pMainWnd->PostMessage(WM_COMMAND, 57600, 0);
    Check(WaitFor([&] { return app.GetActiveChartView() != nullptr; }), "a new chart is made");
    CTmplListCtrl* design = palette->GetShortcutBar()->GetList(0);
    Check(WaitFor([&] { return design->GetItemCount() == 2 && palette->GetSafeHwnd()->isVisible(); }),
          "the Design list shows the installation's two templates");
    Check(palette->GetShortcutBar()->GetActiveList() == design, "the new chart opens the Design list");
    Pump();
    Check(Run("import", {"-window", "root", screen}), "a picture of the screen");

    // A double click on the second thumbnail selects it and applies it to the chart in one step.
    CZentaraView* shown = app.GetActiveChartView();
    const int steps = UndoSteps(shown);
    const COLORREF fill = FirstFill(shown);
    RECT cell{};
    design->GetItemRect(1, &cell, LVIR_ICON);
    const QPoint point = design->GetSafeHwnd()->mapToGlobal(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    Check(Run("xdotool", {"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click",
                          "--repeat", "2", "--delay", "80", "1"}),
          "the thumbnail is double-clicked");
    Check(WaitFor([&] { return design->GetSelectedPath() == FromUtf8((templates / "Two Colours.ztxt").string()); }),
          "the clicked template is selected");
    Check(WaitFor([&] { return UndoSteps(shown) == steps + 1; }), "the double-clicked design is one step");
    Check(FirstFill(shown) != fill, "the double-clicked design gives the box its level's fill");

    bool held = false;
    CZentaraView* view = app.GetActiveChartView();
    Check(view && DragDesignOntoChart(app, design, view, held) == DROPEFFECT_COPY, "the chart takes the dropped design");
    Check(held, "the dragged thumbnail is a template while it is dragged");
    Check(!ForeignRecordIsTemplate(app), "another process's drag record is no template");

    std::error_code error;
    fs::copy_file(templates / "Classic.ztxt", fs::path(home) / "Copied.ztxt", error);
    fs::rename(fs::path(home) / "Copied.ztxt", templates / "Copied.ztxt", error);
    Check(WaitFor([&] { return design->GetItemCount() == 3; }), "a template copied into the folder appears");
  }
  app.ExitInstance();
  return g_failures;
}
