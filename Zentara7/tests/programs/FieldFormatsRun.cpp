// Format Fields and Spacing used with the X display's own pointer and keys, in a process of its
// own over the project of the command line. Each check that fails prints "FAIL <what>" on stderr;
// the exit status is the number of failures. ZT_FIELDFORMATS_SCENARIO chooses:
// - "fields": Format Fields... with only "Name" checked and "Bold" on the font page, OK: one step
//   "Format Fields", saved as formatted.ztx; Ctrl+Z, saved as undone.ztx; the same again with
//   Cancel adds no step. Beside the project it saves before.ztx first.
// - "spacing": with a box selected, Spacing... with the manager spacing 0.5 inch and "Entire
//   ch&art", OK: one step, saved as spaced.ztx; the same again with Cancel adds no step.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"

namespace {

using namespace runchecks;

constexpr UINT kFormatFieldsCommand = 32936, kSpacingCommand = 207;
constexpr int kFieldList = 4036, kFontStyle = 4065, kBold = 2, kManagerSpacing = 4042, kEntireChart = 4464;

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

private:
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
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* scenario = std::getenv("ZT_FIELDFORMATS_SCENARIO");
  const std::string chosen = scenario ? scenario : "";
  return RunInChartWindow([chosen](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    CFieldFormatsRun run(view);
    if (chosen == "spacing") run.RunSpacing();
    else run.RunFields();
  });
}
