// Data > Refresh Data in the program on a virtual X display, as a new user tries it, over a chart
// whose data source leaves its own transaction log and XML response (the wizard library's test
// adapter does, as the SAP HR adapter would). F5 shows "Your chart has been refreshed," with its
// warning line and the three logs as links in place of the log question; a click on "SAP
// Transaction Log" hands it to the desktop, "Open In Text Editor" on the menu of "SAP XML Response"
// hands the response to the text editor, and once OK closed the dialog both files are gone. Each
// check that fails prints "FAIL <what>"; the exit status is the number of failures.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ChartWindowRun.h"
#include "MenuSteps.h"
#include "ModalScript.h"
#include "platform/UserFolders.h"
#include "tools/refresh/SapLogXmlDialog.h"

namespace {

using namespace runchecks;
using Viewer = CSapLogXmlDialog;

bool IsViewer(QWidget& window) {
  CWnd* dialog = CWnd::FromHandle(&window);
  return dialog && dialog->GetDlgItem(Viewer::IDC_XML_RESPONSE) && dialog->GetDlgItem(Viewer::IDC_TRANSACTION_LOG);
}

std::string TextOf(CWnd& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? ToUtf8(item->GetWindowText().str()) : std::string();
}

// The files the test adapter left in the program's private temporary folder.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(GetPrivateTempFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("tab-log", 0) == 0 || name.rfind("tab-response", 0) == 0) files.push_back(entry.path().string());
  }
  return files;
}

// A link follows a click on its text only: a point at the start of the label, on the screen.
QPoint LabelPoint(CWnd& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(QPoint(8, widget->height() / 2)) : QPoint();
}

// The shown popup menu's item with the text.
QAction* MenuItem(const QString& text) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  for (QAction* action : menu ? menu->actions() : QList<QAction*>())
    if (action->text().remove(u'&') == text) return action;
  return nullptr;
}

// Reads the dialog as a user would, follows the transaction log's link, opens the response in the
// text editor from its menu and closes the dialog with OK; the source's files are kept for the
// checks after it closed.
void UseTheViewer(CWnd& dialog, std::vector<std::string>& files) {
  Check(TextOf(dialog, Viewer::IDC_REFRESHED) == "Your chart has been refreshed,", "the viewer says the chart was refreshed");
  CWnd* warnings = dialog.GetDlgItem(Viewer::IDC_WARNINGS);
  Check(warnings && warnings->IsWindowVisible() && TextOf(dialog, Viewer::IDC_WARNINGS) == "but there were some warnings generated.",
        "the viewer shows the warning line");
  for (const int link : {Viewer::IDC_REFRESH_LOG, Viewer::IDC_TRANSACTION_LOG, Viewer::IDC_XML_RESPONSE}) {
    CWnd* item = dialog.GetDlgItem(link);
    Check(item && item->IsWindowEnabled(), "the link \"" + TextOf(dialog, link) + "\" can be followed");
  }
  files = SourceFiles();
  // The response's menu runs its own loop: the steps go on from a timer.
  CSteps steps;
  steps.Add("xdotool clicks \"SAP Transaction Log\"", [] { return true; },
            [&] { return MoveTo(LabelPoint(dialog, Viewer::IDC_TRANSACTION_LOG), true); });
  steps.Add("xdotool right-clicks \"SAP XML Response\"", [] { return true; }, [&] {
    return MoveTo(LabelPoint(dialog, Viewer::IDC_XML_RESPONSE), false) << "click" << "3";
  });
  steps.Add("xdotool chooses \"Open In Text Editor\"", [] { return MenuItem("Open In Text Editor") != nullptr; }, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return MoveTo(menu->mapToGlobal(menu->actionGeometry(MenuItem("Open In Text Editor")).center()), true);
  });
  steps.Add("the menu closes", [] { return !QApplication::activePopupWidget(); }, [&] {
    CWnd* ok = dialog.GetDlgItem(IDOK);
    QWidget* button = ok ? ok->GetSafeHwnd() : nullptr;
    return MoveTo(button ? button->mapToGlobal(button->rect().center()) : QPoint(), true);
  });
  steps.Run();
}

// Any message box, the log question among them, is a failure: it is told and closed, so that
// the run goes on.
class CUnexpectedMessages {
public:
  CUnexpectedMessages() {
    QObject::connect(&m_poll, &QTimer::timeout, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      Check(false, "no message box shows (\"" + box->text().toStdString() + "\")");
      if (QAbstractButton* answer = box->buttons().isEmpty() ? nullptr : box->buttons().last()) answer->click();
    });
    m_poll.start(200);
  }

private:
  QTimer m_poll;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    std::vector<std::string> files;
    const CUnexpectedMessages messages;
    CModalScript script({{IsViewer, [&](QWidget&, CWnd* dialog) {
                            if (dialog) UseTheViewer(*dialog, files);
                          }}});
    const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
    Check(CGesture().MoveTo(corner).Click().Keys({"F5"}).Play(), "xdotool presses F5 in the chart window");
    Pump();
    Check(script.Done(), "the viewer of the source's logs shows after the refresh");
    Check(files.size() == 2, "the source left its transaction log and its XML response");
    for (const std::string& file : files)
      Check(!std::filesystem::exists(file), "the source's file " + file + " is gone after the viewer closed");
  });
}
