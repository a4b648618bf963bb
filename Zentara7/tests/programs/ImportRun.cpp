// A data file opened from the program's command line, in a process of its own, or, with
// ZT_IMPORT_SOURCE naming it and no argument, chosen in the source dialog of Data > Import Data:
// the import wizard shows its pages, which are walked with Next to Finish; the new chart opens
// untitled with every box drawn, and File > Save asks where it goes, so the source stays as it
// was. With ZT_IMPORT_NEW_SOURCE naming a file in place of ZT_IMPORT_SOURCE, "New Source..." of
// that dialog makes the file with the ODBC wizard over the data source ZT_IMPORT_DSN and its
// first table, and the dialog takes it. With ZT_IMPORT_SHOW_FIELD naming a field, the data
// settings page's "name" retyped as a date asks the type warning, whose Cancel keeps its type, and
// the verify page's "Sho&w Fields..." shows that field too: its tree then shows
// ZT_IMPORT_SHOWN_VALUE. With ZT_IMPORT_OPEN naming the file, File > Open chooses it and the
// pages' dialogs are used as ImportDialogChoices.h tells, over the three labels ZT_IMPORT_DIALOGS
// gives, ";" between them: the branch cut, the unassigned position and the box it goes to. Each
// check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures. With ZT_VIEW_PICTURES naming a folder the pages and the
// chart window are saved there as pictures.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BoxInk.h"
#include "ChartWindowRun.h"
#include "ImportDialogChoices.h"
#include "mainframe/FramePalettes.h"
#include "WizardWalker.h"
#include "app/ZentaraApp.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "view/ZentaraView.h"

namespace {

using namespace runchecks;

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

constexpr UINT kImportData = 310, kFileOpen = 57601;

// Answers the source dialog that shows next with a new connection file: its "New Source..." runs
// the ODBC wizard, walked over the data source `dsn` and its first table to save `saved`; the
// dialog, on the saved file's folder then, takes that file. The imports' walker is held meanwhile.
class CNewSourceAnswer {
public:
  CNewSourceAnswer(const std::filesystem::path& saved, const std::string& dsn, CWizardWalker& imports) {
    // The ids of the wizard's data-source list and of its result page's file name.
    constexpr int kDataSources = 4002, kConnectionFile = 4420;
    m_connection.held = true;
    m_connection.pictureName = "odbc-wizard-page-";
    m_connection.onPage = [dsn](CPropertySheet& sheet, int) {
      CWnd* list = sheet.GetActivePage()->GetDlgItem(kDataSources);
      if (list) SelectItem(list->GetSafeHwnd(), FromUtf8(dsn));
    };
    m_connection.beforeFinish = [saved](CPropertySheet& sheet) {
      CWnd* file = sheet.GetActivePage()->GetDlgItem(kConnectionFile);
      Check(file != nullptr, "the wizard's last page asks where the connection goes");
      if (file) file->SetWindowText(CString(saved.u16string().c_str()));
    };
    QObject::connect(&m_poll, &QTimer::timeout, [this, saved, &imports] {
      auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_poll.stop();
      // The wizard runs inside the button's click, so the click comes after this poll.
      QTimer::singleShot(0, [this, dialog, saved, &imports] {
        NewSource(*dialog);
        m_savedText = FileText(saved);
        Check(!m_savedText.empty(), "the ODBC wizard saves the connection file");
        imports.held = false;
        dialog->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(saved.u16string().c_str()));
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
      });
    });
    m_poll.start(10);
  }
  const std::string& SavedText() const { return m_savedText; }

private:
  static void SelectItem(HWND widget, const CString& text) {
    CListCtrl list(widget);
    for (int item = 0; item < list.GetItemCount(); ++item)
      if (list.GetItemText(item, 0) == text) list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  void NewSource(CFileDialog& dialog) {
    CWnd* button = dialog.GetDlgItem(IDC_FD_EXTRA_BUTTON);
    const bool offered = button && button->IsWindowVisible() && button->IsWindowEnabled() &&
                         button->GetWindowText() == CString(u"New &Source...");
    Check(offered, "the source dialog offers New Source");
    if (!offered) return;
    m_connection.held = false;
    qobject_cast<QAbstractButton*>(button->GetSafeHwnd())->click();
    m_connection.held = true;
    Check(m_connection.titles.size() == 4, "the ODBC wizard shows its kind page and three of its own");
  }

  QTimer m_poll;
  CWizardWalker m_connection;
  std::string m_savedText;
};

// The user's choices on the wizard's pages, with the display's pointer: a type change refused at
// its warning, and another field shown in the verify page's tree.
class CImportChoices {
public:
  CImportChoices(std::string field, std::string value) : m_field(std::move(field)), m_value(std::move(value)) {}
  void OnPage(CPropertySheet& sheet) {
    CWnd* page = sheet.GetActivePage();
    const std::string title = ToUtf8(sheet.GetWindowText().str());
    if (title.find("Data Settings") != std::string::npos) RefuseTypeChange(*page);
    else if (title.find("Verify Hierarchy") != std::string::npos) ShowField(*page);
  }

private:
  // The data settings page's controls.
  static constexpr int kSourceField = 4137, kType = 4138;
  // The verify page's.
  static constexpr int kTree = 4131, kShowFields = 4194;
  // The show-fields dialog's.
  static constexpr int kAllowable = 4582, kAdd = 4013, kShow = 4585;

  static QComboBox* Combo(CWnd& page, int id) { return qobject_cast<QComboBox*>(page.GetDlgItem(id)->GetSafeHwnd()); }
  static void Choose(QComboBox* combo, const char* text) { combo->setCurrentIndex(combo->findText(text)); }

  static void RefuseTypeChange(CWnd& page) {
    Choose(Combo(page, kSourceField), "name");
    const QString kept = Combo(page, kType)->currentText();
    CModalAnswer warning(QStringLiteral("Type change warning"),
                         [](CWnd& dialog) { Check(ClickControl(dialog, IDCANCEL), "xdotool presses Cancel on the warning"); });
    Choose(Combo(page, kType), "Date");
    Pump();
    Check(warning.answered == 1, "retyping \"name\" as a date asks the warning");
    Check(Combo(page, kType)->currentText() == kept, "Cancel on the warning keeps the type");
  }

  void ShowField(CWnd& page) {
    CModalAnswer dialog(QStringLiteral("Show Fields"), [this](CWnd& shown) { MoveToShow(shown); });
    Check(ClickControl(page, kShowFields), "xdotool presses Show Fields");
    Check(dialog.answered == 1, "Show Fields opens its dialog");
    CTreeCtrl tree(page.GetDlgItem(kTree)->GetSafeHwnd());
    const HTREEITEM top = tree.GetChildItem(tree.GetRootItem());
    const std::string text = top ? ToUtf8(tree.GetItemText(top).str()) : "";
    Check(text.find(m_value) != std::string::npos, "the tree's top box shows " + m_value + ", not \"" + text + "\"");
  }

  // The field clicked in "Allowable", Add, OK.
  void MoveToShow(CWnd& dialog) {
    auto* allowable = qobject_cast<QListWidget*>(dialog.GetDlgItem(kAllowable)->GetSafeHwnd());
    const QList<QListWidgetItem*> items = allowable->findItems(QString::fromStdString(m_field), Qt::MatchExactly);
    Check(!items.isEmpty(), m_field + " is offered");
    if (items.isEmpty()) {
      dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
      return;
    }
    allowable->scrollToItem(items.front());
    const QPoint at = allowable->viewport()->mapToGlobal(allowable->visualItemRect(items.front()).center());
    Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks " + m_field);
    Check(ClickControl(dialog, kAdd), "xdotool presses Add");
    auto* show = qobject_cast<QListWidget*>(dialog.GetDlgItem(kShow)->GetSafeHwnd());
    Check(!show->findItems(QString::fromStdString(m_field), Qt::MatchExactly).isEmpty(), m_field + " moves to Show");
    Check(ClickControl(dialog, IDOK), "xdotool presses OK");
  }

  std::string m_field, m_value;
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
  frame->SendMessage(WM_COMMAND, kImportData);
  Pump();
}

// File > Open, its file dialog answered with `source`.
void OpenFromMenu(CWnd* frame, const std::filesystem::path& source) {
  Check(frame != nullptr, "the main window");
  if (!frame) return;
  CFileDialogAnswer answer(source);
  frame->SendMessage(WM_COMMAND, kFileOpen);
  Pump();
}

// The three labels of ZT_IMPORT_DIALOGS.
std::vector<std::string> DialogLabels() {
  std::vector<std::string> labels;
  std::string rest = Setting("ZT_IMPORT_DIALOGS");
  for (size_t at; (at = rest.find(';')) != std::string::npos; rest.erase(0, at + 1)) labels.push_back(rest.substr(0, at));
  labels.push_back(rest);
  labels.resize(3);
  return labels;
}

// Data > Import Data, the source made with New Source as `saved`; gives the text it was saved with.
std::string NewSourceFromMenu(CWnd* frame, const std::filesystem::path& saved, CWizardWalker& imports) {
  Check(frame != nullptr, "the main window");
  if (!frame) return {};
  imports.held = true;
  CNewSourceAnswer answer(saved, Setting("ZT_IMPORT_DSN"), imports);
  frame->SendMessage(WM_COMMAND, kImportData);
  Pump();
  return answer.SavedText();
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
  const std::string chosen = Setting("ZT_IMPORT_SOURCE"), created = Setting("ZT_IMPORT_NEW_SOURCE"), opened = Setting("ZT_IMPORT_OPEN");
  const bool fromMenu = argc == 1 && !chosen.empty(), newSource = argc == 1 && !created.empty();
  const bool fromOpen = argc == 1 && !opened.empty();
  const std::string named = fromOpen ? opened : newSource ? created : fromMenu ? chosen : argc > 1 ? argv[argc - 1] : "";
  const std::filesystem::path source = named.empty() ? std::filesystem::path() : std::filesystem::absolute(named);
  std::string before = FileText(source);
  // The wizard shows while the application starts, so the walk is ready before it.
  CWizardWalker walker;
  CImportChoices choices(Setting("ZT_IMPORT_SHOW_FIELD"), Setting("ZT_IMPORT_SHOWN_VALUE"));
  if (!Setting("ZT_IMPORT_SHOW_FIELD").empty()) walker.onPage = [&choices](CPropertySheet& sheet, int) { choices.OnPage(sheet); };
  const std::vector<std::string> labels = DialogLabels();
  std::unique_ptr<importdialogs::CImportDialogChoices> dialogs;
  if (fromOpen) {
    dialogs = std::make_unique<importdialogs::CImportDialogChoices>(labels[0], labels[1], labels[2]);
    walker.onPage = [&dialogs](CPropertySheet& sheet, int) { dialogs->OnPage(sheet); };
  }
  // The chart window alone: no palette takes a share of the frame.
  SetPaletteMaker([](unsigned, IPaletteManager*, CWnd*) -> CZTPalette* { return nullptr; });
  CZentaraApp app;
  if (!app.InitInstance()) {
    Check(false, "the start-up");
    app.ExitInstance();
    return g_failures;
  }
  if (newSource) before = NewSourceFromMenu(app.m_pMainWnd, source, walker);
  else if (fromOpen) OpenFromMenu(app.m_pMainWnd, source);
  else if (fromMenu) ImportFromMenu(app.m_pMainWnd, source);
  if (dialogs) dialogs->Finished();
  const int failures = Drive(app, walker, source, before);
  app.ExitInstance();
  return failures;
}
