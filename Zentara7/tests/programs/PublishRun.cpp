// A publish of the program's chart window on a virtual X display: the PDF publish command (or, with
// ZT_PUBLISH_HTML set, the HTML one) opens the publish wizard, whose divide-chart page's tab named by
// ZT_PUBLISH_FONT_TAB (the cover's by default) has its font button pressed with the display's
// pointer; in its font sheet "Bold" and 24 are typed with the display's keys and OK (or, with
// ZT_PUBLISH_FONT_CANCEL set, Cancel) pressed; the wizard is walked to Finish with the output
// going to OUTPUT, and the run waits for the Publisher. The wizard works on a copy, so the chart's
// undo list stays as it was. Each check that fails prints "FAIL <what>"; the exit status is the
// number of failures.
//
//   publish_run PROJECT OUTPUT
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ChartWindowRun.h"
#include "WizardWalker.h"
#include "platform/ui/PropertySheet.h"

using namespace runchecks;

namespace {

constexpr UINT kPublishPdf = 305, kPublishHtml = 304;
// The output page's file, and the font page's style and size boxes.
constexpr int kOutput = 4043, kStyle = 4065, kSize = 4066;

// The shown font button of the wizard's page: the active tab's.
QAbstractButton* ShownFontButton(CPropertySheet& sheet) {
  // The cover's, the contents', the index's and the count font's.
  constexpr int kFontButtons[] = {4286, 4299, 4267, 4419};
  for (auto* button : sheet.GetSafeHwnd()->findChildren<QAbstractButton*>()) {
    const CWnd* control = button->isVisible() ? CWnd::FromHandle(button) : nullptr;
    if (control && std::find(std::begin(kFontButtons), std::end(kFontButtons), control->GetDlgCtrlID()) != std::end(kFontButtons))
      return button;
  }
  return nullptr;
}

// The box's text replaced with `typed`, with the display's pointer and keys.
bool TypeInto(CWnd& page, int id, const QString& typed) {
  return ClickControl(page, id) && CGesture().Keys({"ctrl+a"}).Type(typed).Play();
}

// "Bold" and 24 typed on the font sheet's page, then OK or Cancel.
void SetBold24(CWnd& dialog, bool cancel) {
  auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
  CWnd* page = sheet ? sheet->GetActivePage() : nullptr;
  Check(page && page->GetDlgItem(kStyle) && page->GetDlgItem(kSize), "the font sheet shows the font page");
  if (!page) return;
  Check(TypeInto(*page, kStyle, "Bold"), "xdotool types Bold");
  Check(TypeInto(*page, kSize, "24"), "xdotool types 24");
  Check(ClickControl(dialog, cancel ? IDCANCEL : IDOK), "xdotool presses OK or Cancel");
}

// The divide-chart page's tab of that caption clicked with the display's pointer.
bool ClickTab(CPropertySheet& sheet, const QString& caption) {
  for (auto* tabs : sheet.GetSafeHwnd()->findChildren<QTabBar*>())
    for (int tab = 0; tabs->isVisible() && tab < tabs->count(); ++tab)
      if (tabs->tabText(tab) == caption)
        return CGesture().MoveTo(tabs->mapToGlobal(tabs->tabRect(tab).center())).Click().Play();
  return false;
}

// On the divide-chart page: the tab's "&Font...".
void ChooseFont(CPropertySheet& sheet, const QString& tab, bool cancel) {
  Check(ClickTab(sheet, tab), "xdotool clicks the " + tab.toStdString() + " tab");
  QAbstractButton* font = ShownFontButton(sheet);
  Check(font != nullptr, "the tab shows Font");
  if (!font) return;
  CModalAnswer fonts(QStringLiteral("Font Properties"), [cancel](CWnd& dialog) { SetBold24(dialog, cancel); });
  Check(CGesture().MoveTo(font->mapToGlobal(font->rect().center())).Click().Play(), "xdotool presses Font");
  Check(fonts.answered == 1, "Font opens the font sheet");
}

// Whether a Publisher this run started still runs.
bool PublisherRuns() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat) || stat.find("(zentara7-publis") == std::string::npos) continue;
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && state != 'Z') return true;
  }
  return false;
}

// Whether the Publisher, which the wizard does not wait for, has ended: a run that ended first
// would take the display from under it.
bool WaitForPublisher() {
  QElapsedTimer waited;
  waited.start();
  while (PublisherRuns() && !waited.hasExpired(3 * kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return !PublisherRuns();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::filesystem::path output = argc > 2 ? argv[2] : "/tmp/publish.pdf";
  const bool cancel = std::getenv("ZT_PUBLISH_FONT_CANCEL") != nullptr;
  const char* named = std::getenv("ZT_PUBLISH_FONT_TAB");
  const QString tab = named ? QString(named) : QStringLiteral("Cover");
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    const std::string undo = UndoText(frame);
    CWizardWalker walker;
    walker.pictureName = "publish-page-";
    walker.finishHere = [](CPropertySheet& sheet) { return sheet.GetActivePage()->GetDlgItem(kOutput) != nullptr; };
    bool divideSeen = false;
    walker.onPage = [&](CPropertySheet& sheet, int) {
      if (divideSeen || !ShownFontButton(sheet)) return;
      divideSeen = true;
      ChooseFont(sheet, tab, cancel);
    };
    walker.beforeFinish = [&](CPropertySheet& sheet) {
      CWnd* field = sheet.GetActivePage()->GetDlgItem(kOutput);
      Check(field != nullptr, "the last page asks where the book goes");
      if (field) field->SetWindowText(CString(output.u16string().c_str()));
    };
    view.SendMessage(WM_COMMAND, std::getenv("ZT_PUBLISH_HTML") ? kPublishHtml : kPublishPdf, 0);
    Pump();
    Check(divideSeen, "the wizard shows the divide-chart page");
    Check(!walker.titles.empty(), "the publish command opens the wizard");
    Check(UndoText(frame) == undo, "the chart's undo list is as it was: " + UndoText(frame));
    Check(!DocumentOf(view)->IsModified(), "the chart is unchanged");
    Check(WaitForPublisher(), "the Publisher ends");
  });
}
