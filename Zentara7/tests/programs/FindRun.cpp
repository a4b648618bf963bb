// Find and Replace in the program's chart window on a virtual X display, with the display's own
// keys: Ctrl+F and the Find page selecting every box that holds a word or stepping through the
// occurrences to the wrap question, Ctrl+Shift+G back, then Ctrl+R replacing a word everywhere as
// one undo step that Ctrl+Z takes back to the bytes the chart had.
#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <set>

#include "ChartWindowRun.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/FindHolder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XChart.h"

using namespace runchecks;

namespace {

constexpr int kFindText = 12957, kSelectAll = 12944, kGoToFirst = 12942;
constexpr int kReplaceFindText = 12928, kReplaceText = 12926, kReplaceAll = 12915;

// Answers each message box with a click on the button of that text, noting its text.
class CMessageAnswers {
public:
  explicit CMessageAnswers(QString button) : m_button(std::move(button)) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || m_busy || box == m_last) return;
      m_busy = true;
      m_last = box;
      texts.push_back(box->text().toStdString());
      QAbstractButton* answer = nullptr;
      for (QAbstractButton* button : box->buttons())
        if (button->text() == m_button) answer = button;
      Check(answer && CGesture().MoveTo(answer->mapToGlobal(answer->rect().center())).Click().Play(),
            "xdotool answers \"" + texts.back() + "\"");
      m_busy = false;
    });
    m_poll.start(50);
  }
  std::vector<std::string> texts;

private:
  QString m_button;
  QTimer m_poll;
  bool m_busy = false;
  QMessageBox* m_last = nullptr;
};

CFindHolder* HolderOf(CZentaraView& view) {
  XChartApp* hub = view.getXChartApp();
  return hub ? dynamic_cast<CFindHolder*>(hub->getFindHolder()) : nullptr;
}

// The boxes of the view whose fields hold the word.
std::set<XChPosition*> BoxesWith(CZentaraView& view, const std::u16string& word) {
  std::set<XChPosition*> found;
  for (CZTBox* box : Boxes(view)) {
    XPtr<XIterator> fields;
    box->GetXPosition()->EnumFields(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
      if (FieldText(dynamic_cast<XChField*>(item.get())).find(word) != std::u16string::npos)
        found.insert(box->GetXPosition());
  }
  return found;
}

std::set<XChPosition*> Selected(CZentaraView& view) {
  std::set<XChPosition*> selected;
  for (CZTElement* element : view.GetSelection()->GetSelectionList())
    if (auto* box = dynamic_cast<CZTBox*>(element)) selected.insert(box->GetXPosition());
  return selected;
}

// The characters of the found field the view marks.
std::u16string Marked(CZentaraView& view) {
  XChField* field = view.GetHighlightedField();
  CZTField* shown = field && view.GetZTChart() ? view.GetZTChart()->FindField(field, 1) : nullptr;
  int first = 0, count = 0;
  if (!shown || !shown->GetEliminateSymbols(first, count)) return {};
  return FieldText(field).substr(size_t(first), size_t(count));
}

// The project saved and read back by the engine: every box's field texts in the walk's order.
// Two saves of one project differ in their stamps, so the texts are compared, not the bytes.
std::vector<std::u16string> Saved(XProject* project, const std::string& path) {
  const std::u16string wide(path.begin(), path.end());
  std::vector<std::u16string> texts;
  XPtr<XProject> reread;
  if (XSaveProjectFile(project, wide.c_str(), eflProject7, false) != 0 ||
      XOpenProjectFile(&reread, project->GetIFHolder(), wide.c_str(), eflAny, ettNone) != 0 || !reread)
    return texts;
  reread->ForEachPosition(
      [](XChPosition* box, void* context) {
        XPtr<XIterator> fields;
        box->EnumFields(&fields);
        for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
          static_cast<std::vector<std::u16string>*>(context)->push_back(FieldText(dynamic_cast<XChField*>(item.get())));
      },
      &texts);
  return texts;
}

QPoint CentreOf(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// All the words of the sample's titles that name more than one box.
std::vector<std::u16string> TitleTexts(CZentaraView& view) {
  std::vector<std::u16string> texts;
  for (CZTBox* box : Boxes(view)) {
    XPtr<XIterator> fields;
    box->GetXPosition()->EnumFields(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;)
      texts.push_back(FieldText(dynamic_cast<XChField*>(item.get())));
  }
  return texts;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  // The saves go beside the project.
  const std::string scratch = argc > 1 ? std::filesystem::path(argv[1]).parent_path().string() : "/tmp";
  return RunInChartWindow([&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
    // Ctrl+F opens the window on its Find page, the find text taking the keys.
    Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+f"}).Play(), "xdotool presses Ctrl+F");
    CFindHolder* holder = HolderOf(view);
    CPropertySheet* sheet = holder ? holder->GetFindPropSheet() : nullptr;
    Check(sheet && sheet->IsWindowVisible() && sheet->GetActiveIndex() == 0, "Ctrl+F shows the find window's Find page");
    if (!sheet) return;
    Check(ToUtf8(sheet->GetWindowText().str()) == "Find and Replace", "the window is \"Find and Replace\"");
    CPropertyPage* page = sheet->GetPage(0);
    const std::set<XChPosition*> leads = BoxesWith(view, u"Lead");
    Check(leads.size() == 3, "three boxes of the sample hold \"Lead\" (" + std::to_string(leads.size()) + ")");

    // Select all matching boxes, Find All.
    Check(CGesture()
              .MoveTo(CentreOf(page->GetDlgItem(kSelectAll)->GetSafeHwnd()))
              .Click()
              .MoveTo(CentreOf(page->GetDlgItem(kFindText)->GetSafeHwnd()))
              .Click()
              .Type("Lead")
              .Keys({"Return"})
              .Play(),
          "xdotool types the word and presses Find All");
    Check(ToUtf8(page->GetDlgItem(kFindText)->GetWindowText().str()) == "Lead", "the find text took the keys");
    Check(Selected(view) == leads, "Find All selects exactly the boxes holding the word");

    // Go to the first matching box: each Find Next shows the next occurrence, marked.
    const std::set<XChPosition*> managers = BoxesWith(view, u"Manager");
    std::set<XChPosition*> stepped;
    {
      CMessageAnswers answers("&No");
      Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(kGoToFirst)->GetSafeHwnd())).Click().Play(),
            "xdotool chooses Go to first matching box");
      page->GetDlgItem(kFindText)->SetWindowText(u"Manager");
      Check(CGesture().MoveTo(CentreOf(page->GetDlgItem(IDOK)->GetSafeHwnd())).Click().Play(), "xdotool presses Find Next");
      bool marked = Marked(view) == u"Manager";
      if (CZTBox* active = view.GetSelection()->GetActiveBox()) stepped.insert(active->GetXPosition());
      // Until the question, within twice the steps there are.
      for (size_t i = 1; i < 2 * managers.size() + 2 && answers.texts.empty(); ++i) {
        frame.SendMessage(WM_COMMAND, 32932, 0);  // Edit > Find Next
        QElapsedTimer waited;
        waited.start();
        while (answers.texts.empty() && !waited.hasExpired(300)) QApplication::processEvents();
        if (!answers.texts.empty()) break;
        marked = marked && Marked(view) == u"Manager";
        if (CZTBox* active = view.GetSelection()->GetActiveBox()) stepped.insert(active->GetXPosition());
      }
      Check(marked, "each step marks the occurrence in its field");
      Check(stepped == managers, "the steps show every box holding the word");
      Check(answers.texts.size() == 1 &&
                answers.texts[0] == "You have reached the bottom of the chart. Do you want to continue from the top?",
            "past the last occurrence the wrap question comes");
      Check(view.GetHighlightedField() == nullptr, "No clears the mark");
    }
    // Ctrl+Shift+G steps back.
    {
      CMessageAnswers answers("&Yes");
      CZTBox* before = view.GetSelection()->GetActiveBox();
      Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+shift+g"}).Play(), "xdotool presses Ctrl+Shift+G");
      CZTBox* after = view.GetSelection()->GetActiveBox();
      Check(after && after != before && managers.count(after->GetXPosition()), "Ctrl+Shift+G shows another occurrence");
    }

    // Ctrl+R: "Sales" by "Sales Dept" everywhere, one undo step.
    XProject* project = DocumentOf(view)->GetXProject();
    const std::vector<std::u16string> original = Saved(project, scratch + "/before.ztx");
    std::vector<std::u16string> expected = TitleTexts(view);
    for (std::u16string& text : expected)
      for (size_t at = text.find(u"Sales"); at != std::u16string::npos; at = text.find(u"Sales", at + 10))
        text.replace(at, 5, u"Sales Dept");
    {
      CMessageAnswers answers("OK");
      Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+r"}).Play(), "xdotool presses Ctrl+R");
      Check(sheet->IsWindowVisible() && sheet->GetActiveIndex() == 1, "Ctrl+R shows the Replace page");
      CPropertyPage* replace = sheet->GetPage(1);
      replace->GetDlgItem(kReplaceFindText)->SetWindowText(u"Sales");
      replace->GetDlgItem(kReplaceText)->SetWindowText(u"Sales Dept");
      Check(CGesture().MoveTo(CentreOf(replace->GetDlgItem(kReplaceAll)->GetSafeHwnd())).Click().Play(),
            "xdotool presses Replace All");
      QElapsedTimer waited;
      waited.start();
      while (answers.texts.empty() && !waited.hasExpired(5000)) QApplication::processEvents();
      Check(answers.texts == std::vector<std::string>{"Replace completed"}, "Replace All says it is complete");
    }
    Check(TitleTexts(view) == expected, "every former \"Sales\" reads \"Sales Dept\" once");
    Check(UndoText(frame) == UndoOf("Replace"), "the Edit menu names one Replace step (" + UndoText(frame) + ")");
    Check(!original.empty() && Saved(project, scratch + "/replaced.ztx") != original, "a save holds the replacements");
    Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    Check(Saved(project, scratch + "/after.ztx") == original, "after Ctrl+Z a save reads back as the original");
  });
}
