// A SAP HR connection made and imported in the program, in a process of its own on an X display,
// with xdotool's pointer: Data > Import Data, "New &Source..." of the source dialog, the kind page's
// "S&AP (HR-OCI)" and Next, the SAP sheet's fields (Next tests the logon through the SapAssist
// beside the program), its result page saving ZT_SAP_SAVED with the password (the warning answered
// Yes) and, with ZT_SAP_KEEP_XML set, without "&Delete temporary files"; the source dialog takes the
// saved file and the import wizard is walked to Finish. Its data-settings page shows the warning and
// "View &Log", which hands the log to the desktop: the recording xdg-open writes ZT_SAP_OPENED. The
// definition's view is ZT_SAP_VIEW, the table the stand-in SapAssist answers with. Each check that
// fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ChartWindowRun.h"
#include "WhenShown.h"
#include "WizardWalker.h"
#include "ZT5Wizard/CSapConnPropSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PropertySheet.h"

namespace {

using namespace runchecks;

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

CString Text(const std::string& utf8) { return FromUtf8(utf8); }

// The controls the run uses: the kind page's, the SAP sheet's two pages', the data-settings page's.
constexpr int kSapKind = 4658;
constexpr int kServer = 4659, kSystem = 4661, kClient = 4662, kUser = 4664, kPassword = 4665, kView = 4666;
constexpr int kOutput = 4675, kDeleteTemp = 4695, kSavePassword = 4689;
constexpr int kWarning = 4692, kViewXml = 4693, kViewLog = 4694;
constexpr UINT kImportData = 310;

bool Enabled(CWnd& window, int id) { return window.GetDlgItem(id) && window.GetDlgItem(id)->IsWindowEnabled(); }
bool Ticked(CWnd& window, int id) { return CButton(window.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

// The message box's Yes pressed with the display's pointer.
void PressYes(QWidget& box) {
  for (QAbstractButton* button : qobject_cast<QMessageBox*>(&box)->buttons())
    if (button->property("zt-id").toInt() == IDYES)
      Check(CGesture().MoveTo(button->mapToGlobal(button->rect().center())).Click().Play(), "xdotool answers Yes");
}

// The SAP sheet: its logon fields filled, Next (the logon test), then where the file goes.
class CSapSheetSteps {
public:
  CSapSheetSteps(std::string saved, std::string view, bool keepXml)
      : m_sheet([](QWidget& window) { return dynamic_cast<CSapConnPropSheet*>(CWnd::FromHandle(&window)) != nullptr; },
                [this](QWidget& window) { Walk(dynamic_cast<CSapConnPropSheet&>(*CWnd::FromHandle(&window))); }),
        m_saved(std::move(saved)),
        m_view(std::move(view)),
        m_keepXml(keepXml) {}
  bool Done() const { return m_sheet.done; }

private:
  void Walk(CSapConnPropSheet& sheet) {
    CWnd& logon = *sheet.GetPage(0);
    Check(!Enabled(sheet, ID_WIZNEXT), "Next waits for the required fields");
    const std::vector<std::pair<int, std::string>> fields{
        {kServer, "sap.example.com"}, {kSystem, "00"}, {kClient, "100"}, {kUser, "hr"}, {kPassword, "secret"}, {kView, m_view}};
    for (const auto& [id, text] : fields) logon.GetDlgItem(id)->SetWindowText(Text(text));
    Check(Enabled(sheet, ID_WIZNEXT), "Next is offered once every required field is filled");
    Check(ClickControl(sheet, ID_WIZNEXT), "xdotool presses Next on the connection page");
    Check(WaitUntil([&] { return sheet.GetActiveIndex() == 1; }), "the logon test through SapAssist leaves the connection page");
    if (sheet.GetActiveIndex() != 1) return;
    CWnd& result = *sheet.GetPage(1);
    result.GetDlgItem(kOutput)->SetWindowText(Text(m_saved));
    CWhenShown warning([](QWidget& window) { return qobject_cast<QMessageBox*>(&window) != nullptr; }, PressYes);
    Check(ClickMark(result, kSavePassword), "xdotool ticks Save password in file");
    Check(WaitUntil([&] { return warning.done; }), "ticking Save password warns");
    Check(Ticked(result, kSavePassword), "Yes on the warning keeps the password");
    if (m_keepXml) {
      Check(ClickMark(result, kDeleteTemp), "xdotool unticks Delete temporary files");
      Check(!Ticked(result, kDeleteTemp), "the temporary files are kept");
    }
    Check(ClickControl(sheet, ID_WIZFINISH), "xdotool presses Finish on the SAP sheet");
  }

  CWhenShown m_sheet;
  std::string m_saved, m_view;
  bool m_keepXml;
};

// The connection wizard's kind page: SAP chosen, Next runs the SAP sheet.
void ChooseSap(QWidget& shown) {
  CWnd& window = *CWnd::FromHandle(&shown);
  CWnd& page = *dynamic_cast<CPropertySheet&>(window).GetActivePage();
  Check(Enabled(page, kSapKind), "the kind page offers SAP, since SapSource is found");
  Check(ClickMark(page, kSapKind), "xdotool picks S&AP (HR-OCI)");
  Check(Ticked(page, kSapKind), "SAP is chosen");
  // Any other kind runs a wizard this run does not walk.
  if (!Ticked(page, kSapKind)) return void(window.SendMessage(WM_COMMAND, IDCANCEL, 0));
  Check(ClickControl(window, ID_WIZNEXT), "xdotool presses Next on the kind page");
}

bool IsKindPage(QWidget& window) {
  auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(&window));
  return sheet && !dynamic_cast<CSapConnPropSheet*>(sheet) && sheet->GetActivePage() && sheet->GetActivePage()->GetDlgItem(kSapKind);
}

// The source dialog: "New &Source..." makes the connection file, which the dialog then opens; the
// import wizard that follows is walked.
void NewSapSource(QWidget& window, const std::string& saved, CWizardWalker& imports) {
  auto& dialog = dynamic_cast<CFileDialog&>(*CWnd::FromHandle(&window));
  CWnd* button = dialog.GetDlgItem(IDC_FD_EXTRA_BUTTON);
  Check(button && button->IsWindowVisible() && button->GetWindowText() == CString(u"New &Source..."),
        "the source dialog offers New Source");
  // The connection wizard runs inside the click.
  Check(ClickControl(dialog, IDC_FD_EXTRA_BUTTON), "xdotool presses New Source");
  Check(std::filesystem::exists(saved), "the SAP sheet saves " + saved);
  if (!std::filesystem::exists(saved)) return void(dialog.SendMessage(WM_COMMAND, IDCANCEL, 0));
  imports.held = false;
  dialog.GetDlgItem(IDC_FD_NAME)->SetWindowText(Text(saved));
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
}

// The data-settings page tells of SapAssist's warnings and offers its log and response.
void CheckRunResults(CPropertySheet& sheet, const std::string& opened) {
  if (ToUtf8(sheet.GetWindowText().str()).find("Data Settings") == std::string::npos) return;
  CWnd& page = *sheet.GetActivePage();
  CWnd* warning = page.GetDlgItem(kWarning);
  Check(warning && warning->IsWindowVisible() &&
            warning->GetWindowText() == CString(u"Import successful, but there were some warnings generated"),
        "the data-settings page tells of the warnings");
  CWnd* log = page.GetDlgItem(kViewLog);
  Check(log && log->IsWindowVisible() && log->GetWindowText() == CString(u"View &Log"), "the page offers View Log");
  Check(page.GetDlgItem(kViewXml) && page.GetDlgItem(kViewXml)->IsWindowVisible(), "the page offers the XML response");
  Check(ClickControl(page, kViewLog), "xdotool presses View Log");
  Check(WaitUntil([&] {
          std::error_code error;
          return std::filesystem::file_size(opened, error) > 0 && !error;
        }),
        "View Log hands the log to the desktop");
}

// Whether a box of the chart shows the name.
bool ShowsName(XProject* project, const std::u16string& name) {
  std::vector<LONG> boxes;
  project->ForEachPosition([](XChPosition* box, void* ids) { static_cast<std::vector<LONG>*>(ids)->push_back(box->GetId()); }, &boxes);
  return std::any_of(boxes.begin(), boxes.end(), [&](LONG box) { return BoxShows(project, box, name); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::string saved = Setting("ZT_SAP_SAVED"), opened = Setting("ZT_SAP_OPENED");
  MakeNoPalettes();
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  CWizardWalker imports;
  imports.held = true;
  imports.onPage = [&opened](CPropertySheet& sheet, int) { CheckRunResults(sheet, opened); };
  CSapSheetSteps sap(saved, Setting("ZT_SAP_VIEW"), !Setting("ZT_SAP_KEEP_XML").empty());
  CWhenShown kind(IsKindPage, ChooseSap);
  CWhenShown source([](QWidget& window) { return dynamic_cast<CFileDialog*>(CWnd::FromHandle(&window)) != nullptr; },
                    [&saved, &imports](QWidget& window) { NewSapSource(window, saved, imports); });
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  Check(frame != nullptr, "the main window");
  if (frame) frame->SendMessage(WM_COMMAND, kImportData);
  Pump();
  Check(source.done && kind.done && sap.Done(), "the source dialog, the kind page and the SAP sheet show in turn");
  Check(!imports.titles.empty() && imports.titles.back() == "Chart Output", "the import wizard ends on the chart output page");
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  CView* view = child ? child->GetActiveView() : nullptr;
  auto* document = view ? dynamic_cast<CZentaraDoc*>(view->GetDocument()) : nullptr;
  XProject* chart = document ? document->GetXProject() : nullptr;
  Check(chart && ShowsName(chart, u"Ada") && ShowsName(chart, u"Bob"), "the imported chart opens with SapAssist's records");
  app.ExitInstance();
  return g_failures;
}
