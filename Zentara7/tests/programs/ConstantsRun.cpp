// Data > Define Constants... in the program on an X display, with xdotool's pointer and keys, on
// a copy of the sample: Cancel after an added row leaves file and undo list as they were; a name
// with "]" and "12abc" for a number are refused with their messages while the dialog stays open;
// "Budget", a number of 1000, goes in on OK as the step "Constants", which one Ctrl+Z takes back
// and Ctrl+Y brings again; saved and reopened by the engine, the project holds Budget = 1000;
// deleting Budget once a group uses it lists that group, and Cancel keeps the row.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/ExprParser.h"
#include "ZTViewCtrl/ExpressionsWarning.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "ZTViewCtrl/MenuBar.h"
#include "mainframe/MainFrame.h"
#include "platform/ui/MenuBarKit.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using namespace runchecks;
namespace fs = std::filesystem;

int UndoCount(XProject* project) {
  XPtr<XIterator> steps;
  return project->EnumUndoSteps(&steps) && steps ? steps->GetSize() : 0;
}

bool Holds(XProject* project, const WCHAR* name, XVariant* value = nullptr) {
  XVariant found;
  XPtr<XChConstant> constant;
  const bool held = project->FindConstant(name, &found, &constant) && constant;
  if (value) *value = found;
  return held;
}

// The screen middle of a dialog's control.
QPoint ControlCentre(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
}

// The texts of the message boxes that show while it lives, each closed with OK as read.
class CShownMessages {
public:
  CShownMessages() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.push_back(box->text().toStdString());
      box->accept();
    });
    m_poll.start(20);
  }
  std::vector<std::string> texts;

private:
  QTimer m_poll;
};

class CConstantsRun {
public:
  CConstantsRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_document(DocumentOf(view)) {}

  void Run() {
    XProject* project = m_document ? m_document->GetXProject() : nullptr;
    Check(project, "the project opens");
    if (!project) return;
    Focus();
    CancelLeavesEverything(project);
    AddBudget(project);
    UndoRedoSaveAndReopen(project);
    DeletingAUsedConstantListsItsGroup(project);
  }

private:
  void Focus() {
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.GetSafeHwnd()->setFocus();
    Pump();
  }

  // Opens the dialog from the Data menu and hands it to `drive` while it shows.
  bool WithDialog(const std::function<void(CDefineConstantDlg&)>& drive) {
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<CDefineConstantDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || shown || !dialog->GetSafeHwnd()->isVisible()) return;
      shown = true;
      poll.stop();
      QApplication::setActiveWindow(dialog->GetSafeHwnd());
      Pump();
      drive(*dialog);
    });
    poll.start(20);
    Focus();
    const QPoint data = DataMenu();
    Check(!data.isNull(), "the menu bar shows Data");
    Check(CGesture().MoveTo(data).Click().Keys({"f"}).Play(), "xdotool opens Data > Define Constants...");
    QElapsedTimer waited;
    waited.start();
    while (!shown && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents();
    Check(shown, "Data > Define Constants... shows the dialog");
    return shown;
  }

  // The screen middle of the menu bar's Data button.
  QPoint DataMenu() {
    auto* main = dynamic_cast<CMainFrame*>(&m_frame);
    SECMDIMenuBarZT* bar = main ? main->GetMenuBarZT() : nullptr;
    if (!bar || !bar->GetSafeHwnd()) return {};
    for (int i = 0; i < bar->GetBtnCount(); ++i) {
      auto* button = dynamic_cast<SECMenuBtn*>(bar->GetButton(i));
      if (button && button->m_pPopup && button->m_text == CString(u"&Data"))
        return bar->GetSafeHwnd()->mapToGlobal(QPoint(button->m_x + button->m_cx / 2, button->m_y + button->m_cy / 2));
    }
    return {};
  }

  static CString LastName(CDefineConstantDlg& dialog) {
    CDefineConstantTbl* table = dialog.GetTable();
    return table && table->GetRowCount() ? table->GetValueRowCol(table->GetRowCount(), CDefineConstantTbl::ecnName) : CString();
  }

  void CancelLeavesEverything(XProject* project) {
    const int steps = UndoCount(project);
    const bool modified = m_document->IsModified();
    WithDialog([&](CDefineConstantDlg& dialog) {
      Check(CGesture().MoveTo(ControlCentre(dialog, CDefineConstantDlg::IDC_ADD)).Click().Play(), "xdotool clicks Add");
      Check(LastName(dialog) == CString(u"UnnamedConstant"), "Add shows \"UnnamedConstant\"");
      Check(CGesture().Keys({"Escape"}).MoveTo(ControlCentre(dialog, IDCANCEL)).Click().Play(), "xdotool clicks Cancel");
    });
    Check(UndoCount(project) == steps && m_document->IsModified() == modified, "Cancel leaves the undo list and the file as they were");
    Check(!Holds(project, u"UnnamedConstant"), "Cancel adds no constant");
  }

  void AddBudget(XProject* project) {
    const int steps = UndoCount(project);
    WithDialog([&](CDefineConstantDlg& dialog) {
      CDefineConstantTbl* table = dialog.GetTable();
      Check(CGesture().MoveTo(ControlCentre(dialog, CDefineConstantDlg::IDC_ADD)).Click().Play(), "xdotool clicks Add");
      const ROWCOL row = table->GetRowCount();
      {
        CShownMessages messages;
        Check(CGesture().Keys({"ctrl+a", "B", "u", "d", "bracketright", "Return"}).Play(), "xdotool types a name with ]");
        Check(messages.texts == std::vector<std::string>{"Please enter correct constant name."},
              "a name with ] is refused with its message");
      }
      Check(CGesture().Keys({"ctrl+a"}).Type("Budget").Keys({"Return"}).Play(), "xdotool types Budget");
      Check(table->GetValueRowCol(row, CDefineConstantTbl::ecnName) == CString(u"Budget"), "the row is renamed Budget");
      // The type list's choice, as picking "Number" stores it.
      const CGXStyle number = CGXStyle().SetValue(u"7");
      table->StoreStyleRowCol(row, CDefineConstantTbl::ecnType, &number, gxOverride);
      table->SetFocus();
      table->SetCurrentCell(row, CDefineConstantTbl::ecnValue);
      table->StartEditing();
      Pump();
      {
        CShownMessages messages;
        Check(CGesture().Keys({"ctrl+a", "1", "2", "a", "b", "c", "Return"}).Play(), "xdotool types 12abc");
        Check(messages.texts == std::vector<std::string>{"Invalid numeric format."}, "12abc for a number is refused");
      }
      Check(dialog.GetSafeHwnd()->isVisible(), "the dialog stays open after a refusal");
      Check(CGesture().Keys({"ctrl+a", "1", "0", "0", "0", "Return"}).Play(), "xdotool types 1000");
      Check(CGesture().MoveTo(ControlCentre(dialog, IDOK)).Click().Play(), "xdotool clicks OK");
    });
    XVariant value;
    Check(Holds(project, u"Budget", &value) && value.Tag() == XVariant::kNumber && value.GetDouble() == 1000,
          "the project holds Budget = 1000");
    Check(UndoCount(project) == steps + 1, "OK adds one undo step");
    Check(UndoText(m_frame) == UndoOf("Constants"), "the Edit menu names the step Constants (" + UndoText(m_frame) + ")");
  }

  void UndoRedoSaveAndReopen(XProject* project) {
    Focus();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Check(!Holds(project, u"Budget"), "one Ctrl+Z removes Budget");
    Check(CGesture().Keys({"ctrl+y"}).Play(), "xdotool presses Ctrl+Y");
    Check(Holds(project, u"Budget"), "Ctrl+Y brings Budget again");
    Check(CGesture().Keys({"ctrl+s"}).Play(), "xdotool presses Ctrl+S");
    Check(!m_document->IsModified(), "the project is saved");
    CNullHost host;
    XPtr<XProject> reopened;
    const fs::path file(m_document->GetPathName().GetString());
    Check(XOpenProjectFile(&reopened, &host, file.u16string().c_str(), eflAny, ettNone) == 0 && reopened, "the saved file opens");
    XVariant value;
    Check(reopened && Holds(reopened.get(), u"Budget", &value) && value.Tag() == XVariant::kNumber && value.GetDouble() == 1000,
          "the reopened project holds Budget = 1000");
  }

  // A group whose condition uses Budget: deleting Budget lists it, and Cancel keeps the row.
  void DeletingAUsedConstantListsItsGroup(XProject* project) {
    XPtr<XChExpGroup> group;
    project->CreateRefGroup(&group);
    if (!group) return Check(false, "a group is made");
    project->ExecuteCommand(XCommand(u"G1", static_cast<vlx::XObj*>(group.get())));
    CExprParser parser(false, nullptr, false);
    const XPtr<CExpression> uses = parser.ReadExpression(u"[$Budget] > 10", project);
    Check(uses != nullptr, "the group's condition reads");
    XPtr<XProperty> property;
    XCreateProp(&property, XP_EXP_GROUP);
    dynamic_cast<CExpGroupStyle&>(*property).expression = uses;
    property->SetMembers(CExpGroupStyle::M_EXPRESSION);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), group.get()));
    std::vector<std::string> listed;
    WithDialog([&](CDefineConstantDlg& dialog) {
      CDefineConstantTbl* table = dialog.GetTable();
      ROWCOL budget = 0;
      for (ROWCOL row = 1; row <= table->GetRowCount(); ++row)
        if (table->GetValueRowCol(row, CDefineConstantTbl::ecnName) == CString(u"Budget")) budget = row;
      Check(budget != 0, "the dialog lists Budget");
      const CRect cell = table->CalcRectFromRowCol(budget, CDefineConstantTbl::ecnType, budget, CDefineConstantTbl::ecnType);
      const QPoint at = table->GetSafeHwnd()->mapToGlobal(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
      Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks Budget's row");
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* warning = dynamic_cast<CExpressionsWarning*>(CWnd::FromHandle(QApplication::activeModalWidget()));
        if (!warning || !warning->GetSafeHwnd()->isVisible() || !listed.empty()) return;
        CListCtrl list(warning->GetDlgItem(CExpressionsWarning::IDC_ITEMS)->GetSafeHwnd());
        for (int i = 0; i < list.GetItemCount(); ++i) listed.push_back(ToUtf8(list.GetItemText(i, 0).str()));
        Check(CGesture().MoveTo(ControlCentre(*warning, IDCANCEL)).Click().Play(), "xdotool clicks the warning's Cancel");
      });
      poll.start(20);
      Check(CGesture().MoveTo(ControlCentre(dialog, CDefineConstantDlg::IDC_DELETE)).Click().Play(), "xdotool clicks Delete");
      poll.stop();
      Check(table->GetRowCount() >= budget && table->GetValueRowCol(budget, CDefineConstantTbl::ecnName) == CString(u"Budget"),
            "Cancel keeps the row");
      Check(CGesture().MoveTo(ControlCentre(dialog, IDCANCEL)).Click().Play(), "xdotool clicks Cancel");
    });
    // The group's condition is also the condition of its conditional format and chart rule.
    Check(std::count(listed.begin(), listed.end(), "\"Budget\" will be deleted from Group \"G1\"") == 1,
          "deleting Budget lists the group that uses it");
    Check(Holds(project, u"Budget"), "Budget stays");
  }

  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_document;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CConstantsRun(frame, view).Run(); });
}
