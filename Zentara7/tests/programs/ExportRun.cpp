// Export Data and Send to Excel in the program's chart window on a virtual X display: Ctrl+T with
// the display's own keys opens "Select Fields", where Name and Title are chosen with the headers
// and the reporting relationship based on Name and the table goes to a file, which the save
// dialog makes a comma-separated "staff.csv"; then Send to Excel, which hands a workbook to the
// desktop's spreadsheet program. Nothing is selected, so both take the active sub-chart's boxes.
//
//   export_run PROJECT CSV
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include "ChartWindowRun.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ListCtrl.h"

using namespace runchecks;

namespace {

// The controls of "Select Fields".
namespace Dlg {
constexpr int IDC_AVAILABLE = 12228, IDC_ADD = 12230, IDC_REMOVE_ALL = 12233, IDC_BASED_ON_LIST = 12234,
              IDC_HEADERS = 12236, IDC_REPORTING = 12598, IDC_TARGET = 12600, IDC_BASED_ON = 12603;
}

// Answers "Select Fields" and the save dialog as they show.
class CExportAnswers {
public:
  explicit CExportAnswers(std::filesystem::path file) : m_file(std::move(file)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || modal == m_last) return;
      m_last = modal;
      if (auto* save = dynamic_cast<CFileDialog*>(CWnd::FromHandle(modal))) SaveAs(*save);
      else if (CWnd* dialog = CWnd::FromHandle(modal); dialog && dialog->GetDlgItem(Dlg::IDC_AVAILABLE)) ChooseFields(*dialog);
    });
    m_poll.start(20);
  }
  int fieldDialogs = 0, saveDialogs = 0;

private:
  void ChooseFields(CWnd& dialog) {
    ++fieldDialogs;
    dialog.SendMessage(WM_COMMAND, Dlg::IDC_REMOVE_ALL, 0);
    CListCtrl available(dialog.GetDlgItem(Dlg::IDC_AVAILABLE)->GetSafeHwnd());
    for (int row = 0; row < available.GetItemCount(); ++row) {
      const CString name = available.GetItemText(row, 0);
      available.SetItemState(row, name == CString(u"Name") || name == CString(u"Title") ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    dialog.SendMessage(WM_COMMAND, Dlg::IDC_ADD, 0);
    CButton(dialog.GetDlgItem(Dlg::IDC_HEADERS)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    CButton(dialog.GetDlgItem(Dlg::IDC_REPORTING)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    CButton(dialog.GetDlgItem(Dlg::IDC_BASED_ON)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    CComboBox basedOn(dialog.GetDlgItem(Dlg::IDC_BASED_ON_LIST)->GetSafeHwnd());
    basedOn.SetCurSel(basedOn.FindStringExact(-1, u"Name"));
    CComboBox(dialog.GetDlgItem(Dlg::IDC_TARGET)->GetSafeHwnd()).SetCurSel(CCopyTableInfo::ettFile);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  }
  void SaveAs(CFileDialog& dialog) {
    ++saveDialogs;
    auto* types = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd());
    Check(types && types->count() == 6, "the save dialog lists the six export types");
    if (types) types->setCurrentIndex(4);  // "Comma Separated (*.csv)"
    dialog.GetDlgItem(IDC_FD_NAME)->SetWindowText(CString(m_file.u16string().c_str()));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  }

  std::filesystem::path m_file;
  QTimer m_poll;
  QWidget* m_last = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::filesystem::path csv = argc > 2 ? argv[2] : "/tmp/staff.csv";
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    {
      CExportAnswers answers(csv);
      const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
      // Nothing selected: the active sub-chart's boxes are exported.
      Check(CGesture().MoveTo(corner).Click().Play(), "xdotool clicks the view");
      view.GetSelection()->Clear();
      Check(CGesture().Keys({"ctrl+t"}).Play(), "xdotool presses Ctrl+T");
      Check(answers.fieldDialogs == 1, "Ctrl+T shows \"Select Fields\"");
      Check(answers.saveDialogs == 1, "the table to a file asks for the file");
    }
    Check(std::filesystem::exists(csv), "the table is written to " + csv.string());
    // Send to Excel: every field the boxes show, without a dialog, opened by the desktop.
    frame.SendMessage(WM_COMMAND, 32898, 0);
    Pump();
  });
}
