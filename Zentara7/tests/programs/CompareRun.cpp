// Chart > Compare Charts in the program on a virtual X display: the open sample is the Compare
// chart, a changed copy of it (one box added, one deleted, one moved, one updated) the To chart,
// first to a tab-separated text report, then, from the dialog reopened with the same file, to an
// XML report. Each check that fails prints "FAIL <what>"; the exit status is the number of failures.
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ChangedCopy.h"
#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "tools/deltareports/CompareDlgs.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

namespace fs = std::filesystem;
using namespace runchecks;
using DeltaReports::CDeltaReportsDlg;

constexpr UINT kCompareCommand = 33178;

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One compare through the menu command: the dialog answered by `answerDialog`, then the save
// dialog with the report type and name.
void Compare(CMDIFrameWnd& frame, const std::function<void(CDeltaReportsDlg&)>& answerDialog, int type,
             const fs::path& report) {
  bool dialogShown = false, saveShown = false;
  QWidget* last = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last || !modal->isVisible()) return;
    last = modal;
    CWnd* window = CWnd::FromHandle(modal);
    if (auto* dialog = dynamic_cast<CDeltaReportsDlg*>(window)) {
      dialogShown = true;
      QTimer::singleShot(50, [&answerDialog, dialog] {
        answerDialog(*dialog);
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
      });
    } else if (auto* files = dynamic_cast<CFileDialog*>(window)) {
      saveShown = true;
      qobject_cast<QComboBox*>(files->GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd())->setCurrentIndex(type);
      files->GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(report.u16string().c_str()));
      files->SendMessage(WM_COMMAND, IDOK, 0);
    }
  });
  poll.start(10);
  frame.SendMessage(WM_COMMAND, kCompareCommand, 0);
  poll.stop();
  Check(dialogShown, "the command shows the compare dialog");
  Check(saveShown, "OK asks for the report file");
}

void SelectField(CWnd& dialog, int box, LONG field) {
  CComboBox fields(dialog.GetDlgItem(box)->GetSafeHwnd());
  for (int row = 0; row < fields.GetCount(); ++row)
    if (LONG(fields.GetItemData(row)) == field) fields.SetCurSel(row);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView&) {
    const fs::path folder = fs::path(argc > 1 ? argv[1] : ".").parent_path();
    const fs::path copyFile = folder / "older.ztx", text = folder / "delta.txt", xml = folder / "delta.xml";
    const TChangedCopy copy = MakeChangedCopy(argv[1], copyFile);
    Check(copy.made, "the changed copy is saved");
    if (!copy.made) return;
    const CString copyPath(fs::absolute(copyFile).u16string().c_str());
    // The To side from the file, as an earlier compare in this session would have left it.
    DeltaReports::g_DeltaRememberedChoices.sides[1] = {copyPath, copy.key, -1};

    Compare(
        frame,
        [&](CDeltaReportsDlg& dialog) {
          const auto& compare = dialog.Side(CDeltaReportsDlg::Compare);
          Check(compare.fromCurrent && compare.project, "the open project is the Compare chart");
          SelectField(dialog, CDeltaReportsDlg::IDC_COMPARE_FIELD, copy.key);
          CButton(dialog.GetDlgItem(CDeltaReportsDlg::IDC_VIEW_REPORT)->GetSafeHwnd()).SetCheck(0);
        },
        2, text);
    const std::string report = FileText(text);
    for (const char* change : {"Add\t", "Delete\t", "Move\t", "Update\t"})
      Check(report.find(std::string("\r\n") + change) != std::string::npos,
            std::string("the text report lists a row ") + change);

    Compare(
        frame,
        [&](CDeltaReportsDlg& dialog) {
          Check(dialog.GetDlgItem(CDeltaReportsDlg::IDC_TO_PATH)->GetWindowText().str() == copyPath.str(),
                "the dialog reopens the To file of the last compare");
          const auto& to = dialog.Side(CDeltaReportsDlg::To);
          CComboBox fields(dialog.GetDlgItem(CDeltaReportsDlg::IDC_TO_FIELD)->GetSafeHwnd());
          Check(to.project && fields.GetCurSel() >= 0 && LONG(fields.GetItemData(fields.GetCurSel())) == copy.key,
                "and its unique field");
          SelectField(dialog, CDeltaReportsDlg::IDC_COMPARE_FIELD, copy.key);
          CButton(dialog.GetDlgItem(CDeltaReportsDlg::IDC_VIEW_REPORT)->GetSafeHwnd()).SetCheck(0);
        },
        4, xml);
    const std::string document = FileText(xml);
    Check(document.rfind("<?xml", 0) == 0, "the XML report starts with its declaration");
    for (const char* change : {"Add", "Delete", "Move", "Update"})
      Check(document.find(std::string("\"") + change + "\"") != std::string::npos ||
                document.find(std::string(">") + change + "<") != std::string::npos,
            std::string("the XML report names a change ") + change);
    if (fs::exists("/usr/bin/xmllint"))
      Check(std::system(("xmllint --noout '" + xml.string() + "'").c_str()) == 0, "the XML report is well formed");
  });
}
