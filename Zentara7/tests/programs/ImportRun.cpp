// A data file opened from the program's command line, in a process of its own, or, with
// ZT_IMPORT_SOURCE naming it and no argument, chosen in the source dialog of Data > Import Data:
// the import wizard shows its pages, which are walked with Next to Finish; the new chart opens
// untitled with every box drawn, and File > Save asks where it goes, so the source stays as it
// was. Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of
// failures. With ZT_VIEW_PICTURES naming a folder the pages and the chart window are saved there
// as pictures.
#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BoxInk.h"
#include "RunChecks.h"
#include "WizardWalker.h"
#include "app/ZentaraApp.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Frame.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the next file dialog that shows with `file`, as a user types it and presses OK.
class CFileDialogAnswer {
public:
  explicit CFileDialogAnswer(const std::filesystem::path& file) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, file] {
      auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      dialog->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(file.u16string().c_str()));
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_poll.start(10);
  }

private:
  QTimer m_poll;
};

// File > Save of the untitled chart, its save dialog answered with `target`.
void SaveAs(CMDIFrameWnd& frame, const std::filesystem::path& target) {
  CFileDialogAnswer answer(target);
  constexpr UINT kFileSave = 57603;
  frame.SendMessage(WM_COMMAND, kFileSave);
  Pump();
}

// Data > Import Data, its source dialog answered with `source`.
void ImportFromMenu(CWnd* frame, const std::filesystem::path& source) {
  Check(frame != nullptr, "the main window");
  if (!frame) return;
  CFileDialogAnswer answer(source);
  constexpr UINT kImportData = 310;
  frame->SendMessage(WM_COMMAND, kImportData);
  Pump();
}

// The whole chart fitted to its window (View > Fit to Window), every box of it drawn.
void CheckEveryBoxDrawn(CMDIFrameWnd& frame, CZentaraView& view) {
  constexpr UINT kFitToWindow = 32777;
  frame.SendMessage(WM_COMMAND, kFitToWindow);
  const QImage chart = CPictures().Take(frame, "import-chart.png");
  CheckInkAtBoxes(chart, frame, view, true);
}

int Drive(CZentaraApp& app, const CWizardWalker& walker, const std::filesystem::path& source, const std::string& before) {
  Check(!walker.titles.empty() && walker.titles.back() == "Chart Output", "the wizard ends on the chart output page");
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  CView* view = child ? child->GetActiveView() : nullptr;
  auto* document = view ? dynamic_cast<CZentaraDoc*>(view->GetDocument()) : nullptr;
  Check(document && document->GetXProject(), "the imported chart opens in a chart window");
  if (!document) return g_failures;
  Check(document->GetPathName().IsEmpty(), "the new chart has no file yet");
  Check(document->IsModified(), "the new chart is unsaved");
  auto* chartView = dynamic_cast<CZentaraView*>(view);
  Check(chartView != nullptr, "the chart window shows a chart view");
  if (chartView) CheckEveryBoxDrawn(*frame, *chartView);
  const std::filesystem::path target = source.parent_path() / "staff.ztx";
  SaveAs(*frame, target);
  Check(document->GetPathName() == CString(target.u16string().c_str()), "File > Save names the chart after the chosen file");
  Check(std::filesystem::exists(target) && std::filesystem::file_size(target) > 0, "the chart is written where the user chose");
  Check(FileText(source) == before, "the source is untouched");
  return g_failures;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* chosen = std::getenv("ZT_IMPORT_SOURCE");
  const bool fromMenu = argc == 1 && chosen && *chosen;
  const char* named = fromMenu ? chosen : argc > 1 ? argv[argc - 1] : nullptr;
  const std::filesystem::path source = named ? std::filesystem::absolute(named) : std::filesystem::path();
  const std::string before = FileText(source);
  // The wizard shows while the application starts, so the walk is ready before it.
  CWizardWalker walker;
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  if (fromMenu) ImportFromMenu(app.m_pMainWnd, source);
  const int failures = Drive(app, walker, source, before);
  app.ExitInstance();
  return failures;
}
