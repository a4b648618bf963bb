// Format Fields and Spacing used with the X display's own pointer and keys, in a process of its
// own over the project of the command line. Each check that fails prints "FAIL <what>" on stderr;
// the exit status is the number of failures. ZT_FIELDFORMATS_SCENARIO chooses:
// - "fields": Format Fields... with only "Name" checked and "Bold" on the font page, OK: one step
//   "Format Fields", saved as formatted.ztx; Ctrl+Z, saved as undone.ztx; the same again with
//   Cancel adds no step. Beside the project it saves before.ztx first.
// - "spacing": with a box selected, Spacing... with the manager spacing 0.5 inch and "Entire
//   ch&art", OK: one step, saved as spaced.ztx; the same again with Cancel adds no step.
// - "money": the boxes of the chart window get a money field "Budget" of 4321.56, shown in them,
//   and the chart is saved as budget.ztx; Define Fields (Ctrl+D), "Budget"'s format given 0 decimal
//   digits with the keys, then Cancel: no step and the cents still show; the same with OK: one step
//   "Define Fields", every box shows 4,322, saved as whole.ztx.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "WhenShown.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

using namespace runchecks;

constexpr UINT kFormatFieldsCommand = 32936, kSpacingCommand = 207;
constexpr int kFieldList = 4036, kFontStyle = 4065, kBold = 2, kManagerSpacing = 4042, kEntireChart = 4464;
// The amount format dialog's decimal digits and money symbol.
constexpr int kDecimalDigits = 4042, kMoneySymbol = 4113;
constexpr LONGLONG kBudget = 43215600;  // 4321.56 in the engine's ten-thousandths

bool WaitForWindow(const CModalAnswer& answer) {
  QElapsedTimer waited;
  waited.start();
  while (!answer.answered && !waited.hasExpired(kGestureWaitMilliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  Pump();
  return answer.answered > 0;
}

QPoint ControlCentre(CWnd* item) {
  QWidget* widget = item ? item->GetSafeHwnd() : nullptr;
  return widget ? widget->mapToGlobal(widget->rect().center()) : QPoint();
}

// Only "Name" checked, then "Bold" on the font page.
void CheckNameAndBold(CWnd& window) {
  auto* sheet = dynamic_cast<CPropertySheet*>(&window);
  CWnd* page = sheet ? sheet->GetActivePage() : nullptr;
  Check(page && page->GetDlgItem(kFieldList), "the sheet opens on its field list");
  if (!page || !page->GetDlgItem(kFieldList)) return;
  CCheckListBox fields(page->GetDlgItem(kFieldList)->GetSafeHwnd());
  bool named = false;
  for (int i = 0; i < fields.GetCount(); ++i) {
    CString text;
    fields.GetText(i, text);
    named = named || text == u"Name";
    fields.SetCheck(i, text == u"Name" ? BST_CHECKED : BST_UNCHECKED);
  }
  Check(named, "the list offers Name");
  page->SendMessage(WM_COMMAND, MAKEWPARAM(kFieldList, CLBN_CHKCHANGE), LPARAM(fields.GetSafeHwnd()));
  Check(sheet->SetActivePage(0), "the font page opens once a field is checked");
  CWnd* font = sheet->GetActivePage();
  auto* styles = font && font->GetDlgItem(kFontStyle) ? qobject_cast<QComboBox*>(font->GetDlgItem(kFontStyle)->GetSafeHwnd()) : nullptr;
  Check(styles, "the font page has its style list");
  if (styles) styles->setCurrentIndex(kBold);
}

class CFieldFormatsRun {
public:
  explicit CFieldFormatsRun(CZentaraView& view) : m_view(view) {}

  void RunFields() {
    XProject* project = Start();
    if (!project) return;
    const int steps = UndoSteps(project);
    CModalAnswer format(u"Format Fields"_qs, [](CWnd& sheet) {
      CheckNameAndBold(sheet);
      Check(CGesture().MoveTo(ControlCentre(sheet.GetDlgItem(IDOK))).Click().Play(), "xdotool clicks OK");
    });
    m_view.SendMessage(WM_COMMAND, kFormatFieldsCommand, 0);
    Check(WaitForWindow(format), "Format Fields... opens its sheet");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    Check(UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) == UndoOf("Format Fields"),
          "the Edit menu names the step Format Fields, not " + UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())));
    SaveProjectCopy(project, m_folder / "formatted.ztx");
    GiveBackKeyboard();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool undoes");
    Check(UndoSteps(project) == steps, "Ctrl+Z takes the step back");
    SaveProjectCopy(project, m_folder / "undone.ztx");
    CModalAnswer cancel(u"Format Fields"_qs, [](CWnd& sheet) {
      CheckNameAndBold(sheet);
      Check(CGesture().MoveTo(ControlCentre(sheet.GetDlgItem(IDCANCEL))).Click().Play(), "xdotool clicks Cancel");
    });
    m_view.SendMessage(WM_COMMAND, kFormatFieldsCommand, 0);
    Check(WaitForWindow(cancel), "Format Fields... opens its sheet again");
    Check(UndoSteps(project) == steps, "Cancel adds no step");
  }

  void RunSpacing() {
    XProject* project = Start();
    if (!project) return;
    SelectFirstBox();
    const int steps = UndoSteps(project);
    const auto answer = [](const WCHAR* spacing, int button) {
      return [spacing, button](CWnd& dialog) {
        Check(dialog.GetDlgItem(kManagerSpacing) != nullptr, "the dialog has the manager spacing");
        if (!dialog.GetDlgItem(kManagerSpacing)) return;
        dialog.GetDlgItem(kManagerSpacing)->SetWindowText(spacing);
        Check(CGesture().MoveTo(ControlCentre(dialog.GetDlgItem(kEntireChart))).Click().Play(), "xdotool clicks Entire chart");
        Check(CGesture().MoveTo(ControlCentre(dialog.GetDlgItem(button))).Click().Play(), "xdotool clicks the button");
      };
    };
    CModalAnswer spaced(u"Spacing (in inches)"_qs, answer(u"0.5", IDOK));
    m_view.SendMessage(WM_COMMAND, kSpacingCommand, 0);
    Check(WaitForWindow(spaced), "Spacing... opens its dialog");
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    SaveProjectCopy(project, m_folder / "spaced.ztx");
    CModalAnswer cancel(u"Spacing (in inches)"_qs, answer(u"0.9", IDCANCEL));
    m_view.SendMessage(WM_COMMAND, kSpacingCommand, 0);
    Check(WaitForWindow(cancel), "Spacing... opens its dialog again");
    Check(UndoSteps(project) == steps + 1, "Cancel adds no step");
  }

  void RunMoney() {
    XProject* project = Start();
    if (!project) return;
    const XPtr<XChFieldDef> budget = MakeBudget(project);
    if (!budget) return;
    SaveProjectCopy(project, m_folder / "budget.ztx");
    Check(AllBudgetsRead(budget.get(), "4321.56"), "every box shows the budget with its cents: " + m_budgetTexts);
    const int steps = UndoSteps(project);
    FormatBudgetWithoutDecimals(IDCANCEL);
    Check(UndoSteps(project) == steps, "Cancel adds no step");
    Check(AllBudgetsRead(budget.get(), "4321.56"), "after Cancel the cents still show: " + m_budgetTexts);
    FormatBudgetWithoutDecimals(IDOK);
    Check(UndoSteps(project) == steps + 1, "one step (" + std::to_string(UndoSteps(project) - steps) + ")");
    Check(UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) == UndoOf("Define Fields"),
          "the Edit menu names the step Define Fields, not " + UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())));
    Check(AllBudgetsRead(budget.get(), "4322"), "every box shows the whole budget: " + m_budgetTexts);
    SaveProjectCopy(project, m_folder / "whole.ztx");
  }

private:
  // A money field added to the boxes of the chart window, each box given 4321.56.
  XPtr<XChFieldDef> MakeBudget(XProject* project) {
    XPtr<XChFieldDef> budget;
    project->CreateFieldDef(&budget, -1);
    Check(budget != nullptr, "the project makes a field");
    if (!budget) return {};
    project->ExecuteCommand(XCommand(u"Budget", static_cast<vlx::XObj*>(budget.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> money(CFieldDefStyle::M_SCHEMA);
    money.schema = efsMoney;
    project->ExecuteCommand(XCommand(&money, static_cast<vlx::XObj*>(budget.get())));
    DocumentOf(m_view)->AddFieldToBoxes(budget.get(), 2);
    XVariant amount;
    amount.SetMoney(kBudget);
    for (CZTBox* box : Boxes(m_view)) {
      XPtr<XChField> shown;
      if (!box->GetXPosition() || !box->GetXPosition()->GetField(budget->GetId(), &shown) || !shown) continue;
      XCommand assign(kAssignCode, nullptr, shown.get());
      assign.value = amount;
      project->ExecuteCommand(assign);
    }
    return budget;
  }

  // Whether every box of the chart window with the budget shows it as the digits (without the
  // symbol, separators and spaces); what they show is kept for the report.
  bool AllBudgetsRead(XChFieldDef* budget, const std::string& digits) {
    int boxes = 0, matching = 0;
    m_budgetTexts.clear();
    for (CZTBox* box : Boxes(m_view)) {
      XPtr<XChField> shown;
      if (!box->GetXPosition() || !box->GetXPosition()->GetField(budget->GetId(), &shown) || !shown) continue;
      const std::string text = ToUtf8(FieldText(shown.get()));
      std::string read;
      for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') read += c;
      ++boxes;
      matching += read == digits ? 1 : 0;
      if (m_budgetTexts.size() < 80) m_budgetTexts += " \"" + text + "\"";
    }
    return boxes > 0 && matching == boxes;
  }

  // Define Fields with the keys, "Budget"'s format given 0 decimal digits with the keys and OK, and
  // Define Fields ended with the button.
  void FormatBudgetWithoutDecimals(int button) {
    bool formatted = false;
    CWhenShown define(
        [](QWidget& window) { return dynamic_cast<CCGridDefineLabels*>(CWnd::FromHandle(&window)) != nullptr; },
        [&](QWidget& window) {
          auto& dialog = dynamic_cast<CCGridDefineLabels&>(*CWnd::FromHandle(&window));
          CCmnFieldDef* budget = nullptr;
          for (CCmnFieldDef* field : dialog.getCmnFieldDefList())
            if (field->m_name == CString(u"Budget")) budget = field;
          Check(budget != nullptr, "Define Fields lists Budget");
          CWhenShown amounts([](QWidget& shown) { return CWnd::FromHandle(&shown)->GetDlgItem(kMoneySymbol) != nullptr; },
                             [&](QWidget& shown) {
                               CWnd& format = *CWnd::FromHandle(&shown);
                               Check(ClickControl(format, kDecimalDigits), "xdotool clicks the decimal digits");
                               Check(CGesture().Keys({"ctrl+a", "0"}).Play(), "xdotool types 0");
                               Check(WaitUntil([&] { return format.GetDlgItem(kDecimalDigits)->GetWindowText() == CString(u"0"); }, 5000),
                                     "the decimal digits read 0");
                               Check(ClickControl(format, IDOK), "xdotool presses the format's OK");
                             });
          if (budget) dialog.doFormat(budget);
          formatted = amounts.done;
          Check(ClickControl(dialog, button), "xdotool ends Define Fields");
          if (dialog.GetSafeHwnd() && dialog.GetSafeHwnd()->isVisible()) {
            Check(false, "Define Fields closes");
            dialog.EndDialog(IDCANCEL);
          }
        });
    GiveBackKeyboard();
    Check(CGesture().Keys({"ctrl+d"}).Play(), "xdotool presses Ctrl+D");
    Check(WaitUntil([&] { return define.done; }), "Ctrl+D opens Define Fields");
    Check(formatted, "Budget's format opens the amount dialog");
  }

  XProject* Start() {
    CZentaraDoc* document = DocumentOf(m_view);
    Check(document && document->GetXProject(), "the project opens");
    if (!document || !document->GetXProject()) return nullptr;
    m_folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
    GiveBackKeyboard();
    SaveProjectCopy(document->GetXProject(), m_folder / "before.ztx");
    return document->GetXProject();
  }

  void GiveBackKeyboard() {
    m_view.GetSafeHwnd()->window()->activateWindow();
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    m_view.SetFocus();
    Pump();
  }

  void SelectFirstBox() {
    CZTBoxList boxes(false);
    m_view.GetZTChart()->GetBoxList(&boxes, 0);
    CZTElementList one(false);
    for (CZTBox* box : boxes)
      if (one.IsEmpty() && box->IsSelectable() && !box->IsIntermediate()) one.AddTail(box);
    Check(!one.IsEmpty(), "a box to select");
    m_view.SelectElements(one, true);
    Pump();
  }

  CZentaraView& m_view;
  std::filesystem::path m_folder;
  std::string m_budgetTexts;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* scenario = std::getenv("ZT_FIELDFORMATS_SCENARIO");
  const std::string chosen = scenario ? scenario : "";
  return RunInChartWindow([chosen](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    CFieldFormatsRun run(view);
    if (chosen == "spacing") run.RunSpacing();
    else if (chosen == "money") run.RunMoney();
    else run.RunFields();
  });
}
