// A data file opened from the program's command line, in a process of its own: the import wizard
// shows its pages, which are walked with Next to Finish; the new chart opens untitled with every
// box drawn, and File > Save asks where it goes, so the source stays as it was. Each check that
// fails prints "FAIL <what>" on stderr; the exit status is the number of failures. With
// ZT_VIEW_PICTURES naming a folder the pages and the chart window are saved there as pictures.
#include <QApplication>
#include <QTimer>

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

// File > Save of the untitled chart, its save dialog answered with `target`.
void SaveAs(CMDIFrameWnd& frame, const std::filesystem::path& target) {
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
    answer.stop();
    dialog->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(target.u16string().c_str()));
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
  answer.start(10);
  constexpr UINT kFileSave = 57603;
  frame.SendMessage(WM_COMMAND, kFileSave);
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
  const std::filesystem::path source = argc > 1 ? std::filesystem::absolute(argv[argc - 1]) : std::filesystem::path();
  const std::string before = FileText(source);
  // The wizard shows while the application starts, so the walk is ready before it.
  CWizardWalker walker;
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  const int failures = Drive(app, walker, source, before);
  app.ExitInstance();
  return failures;
}
