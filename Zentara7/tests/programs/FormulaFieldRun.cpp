// A formula field defined as a user defines it, in a process of its own on an X display: Ctrl+D
// over the sample, Add, and the new row made a formula; the formula sheet opens with
// Count over the direct subordinates, and OK, OK and Yes to adding the field to the boxes make one
// "Define Fields" step in which every manager's box shows its count. A copy is saved as
// formula.ztx beside the sample; Ctrl+Z gives the original fields.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace {

using namespace runchecks;

std::vector<std::u16string> FormulaRunFieldNames(XProject* project) {
  std::vector<std::u16string> names;
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get())) names.push_back(named->GetName().str());
  return names;
}

XPtr<XChFieldDef> FormulaRunField(XProject* project, const char16_t* name) {
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get()); named && named->GetName() == CString(name))
      return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
  return {};
}

// Runs the script once a visible top-level window passes the test (from within its modal loop).
class CWhenWindowShows {
public:
  CWhenWindowShows(std::function<bool(CWnd&)> wanted, std::function<void(CWnd&)> script)
      : m_wanted(std::move(wanted)), m_script(std::move(script)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (CWnd* wnd = window->isVisible() ? CWnd::FromHandle(window) : nullptr; wnd && m_wanted(*wnd)) {
          m_poll.stop();
          shown = true;
          Pump();
          m_script(*wnd);
          return;
        }
    });
    m_poll.start(100);
  }
  bool shown = false;

private:
  std::function<bool(CWnd&)> m_wanted;
  std::function<void(CWnd&)> m_script;
  QTimer m_poll;
};

// Every message box while it lives is answered Yes (else OK).
class CFormulaRunAnswers {
public:
  CFormulaRunAnswers() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.push_back(box->text().toStdString());
      for (int wanted : {IDYES, IDOK})
        for (QAbstractButton* button : box->buttons())
          if (button->property("zt-id").toInt() == wanted) return button->click();
      box->reject();
    });
    m_poll.start(50);
  }
  std::vector<std::string> texts;

private:
  QTimer m_poll;
};

class CFormulaFieldRun {
public:
  CFormulaFieldRun(CMDIFrameWnd& frame, CZentaraView& view) : m_frame(frame), m_view(view), m_sample(DocumentOf(view)) {}

  void Run() {
    Check(m_sample && m_sample->GetXProject(), "the sample opens");
    if (!m_sample || !m_sample->GetXProject()) return;
    XProject* project = m_sample->GetXProject();
    const std::vector<std::u16string> before = FormulaRunFieldNames(project);
    CFormulaRunAnswers said;
    CString function, range;
    CWhenWindowShows sheet([](CWnd& wnd) { return dynamic_cast<CPropertySheet*>(&wnd) && wnd.GetWindowText() == CString(u"Formula Properties"); },
                           [&](CWnd& wnd) {
                             CPropertyPage* page = dynamic_cast<CPropertySheet&>(wnd).GetPage(0);
                             function = page->GetDlgItem(4203)->GetWindowText();
                             range = page->GetDlgItem(4440)->GetWindowText();
                             wnd.SendMessage(WM_COMMAND, IDOK, 0);
                           });
    CWhenWindowShows define([](CWnd& wnd) { return dynamic_cast<CCGridDefineLabels*>(&wnd) != nullptr; },
                            [&](CWnd& wnd) {
                              auto& dialog = dynamic_cast<CCGridDefineLabels&>(wnd);
                              dialog.SendMessage(WM_COMMAND, CCGridDefineLabels::IDC_ADD, 0);
                              Pump();
                              CCmnFieldDef* added = dialog.getCmnFieldDefList().back();
                              Check(dialog.doFormula(added), "the formula sheet's OK makes the row a formula");
                              Pump();
                              dialog.SendMessage(WM_COMMAND, IDOK, 0);
                              if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) {
                                Check(false, "Define Fields' OK closes it");
                                dialog.EndDialog(IDCANCEL);
                              }
                            });
    QWidget* main = m_view.GetSafeHwnd()->window();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+d"}).Play(), "xdotool presses Ctrl+D");
    Pump();
    Check(define.shown && sheet.shown, "Ctrl+D opens Define Fields and the row's formula opens the formula sheet");
    Check(function == CString(u"Count") && range == CString(u"Dir Subordinates"),
          "a new formula starts as Count over Dir Subordinates: " + ToUtf8(function.str()) + " / " + ToUtf8(range.str()));
    Check(UndoText(m_frame) == UndoOf("Define Fields"), "one Define Fields step: " + UndoText(m_frame));
    std::u16string added;
    for (const std::u16string& name : FormulaRunFieldNames(project))
      if (std::find(before.begin(), before.end(), name) == before.end()) added = name;
    const XPtr<XChFieldDef> reports = FormulaRunField(project, added.c_str());
    Check(reports != nullptr, "the sample has the new field");
    // The engine leaves out boxes it does not count (hidden, collapsed or in another sub-chart), so a
    // count never exceeds the box's direct subordinates and a manager with all of them shown shows
    // them all. A co-manager, without subordinates of its own, shows its group's count.
    struct Walk {
      XChFieldDef* reports;
      int exact = 0, over = 0;
      std::string seen;
    } walk{reports.get(), 0, 0, {}};
    if (reports)
      project->ForEachPosition(
          [](XChPosition* box, void* context) {
            auto* w = static_cast<Walk*>(context);
            const LONG count = box->GetChildCount(nullptr);
            XPtr<XChField> shown;
            const std::u16string text = box->GetField(w->reports->GetId(), &shown) ? FieldText(shown.get()) : u"";
            const LONG value = text.empty() ? 0 : std::stol(ToUtf8(text));
            if (count > 0 && value == count) ++w->exact;
            if (count > 0 && value > count) ++w->over;
            if (count > 0) w->seen += " " + ToUtf8(text) + "/" + std::to_string(count);
          },
          &walk);
    Check(walk.exact > 0 && walk.over == 0,
          "the managers' boxes show their counts of direct subordinates (shown/subordinates):" + walk.seen);
    const std::u16string copy = (std::filesystem::path(m_sample->GetPathName().GetString()).parent_path() / "formula.ztx").u16string();
    Check(XSaveProjectFile(project, copy.c_str(), eflProject7, true) == 0, "the chart with the formula is saved as a copy");
    main->activateWindow();
    QApplication::setActiveWindow(main);
    m_view.GetSafeHwnd()->setFocus();
    Pump();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Check(FormulaRunFieldNames(project) == before, "one Ctrl+Z gives the original fields");
  }

private:
  CMDIFrameWnd& m_frame;
  CZentaraView& m_view;
  CZentaraDoc* m_sample;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) { CFormulaFieldRun(frame, view).Run(); });
}
