#pragma once
// A user's way through the import wizard's own dialogs, each opened with its page's button and
// answered with the display's pointer: duplicates identified by "name" and the records sorted by
// name descending on the data settings page; a branch cut off in "Filter Data" and peers grouped
// by "start" on the verify page; the unassigned position dragged onto the top box in the
// hierarchy mapper; at Finish, Yes to "Do you want to sub-chart?" and sub-charts every two levels
// named from the name field. Each check that fails prints "FAIL <what>".
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "RunChecks.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"

namespace importdialogs {

using namespace runchecks;

// Hands the first modal window that `matches` to `answer`, once.
class CWindowAnswer {
public:
  CWindowAnswer(std::function<bool(QWidget&)> matches, std::function<void(CWnd&)> answer) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, matches, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || !matches(*modal)) return;
      m_poll.stop();
      ++answered;
      answer(*CWnd::FromHandle(modal));
    });
    m_poll.start(20);
  }
  int answered = 0;

private:
  QTimer m_poll;
};

inline std::function<bool(QWidget&)> Titled(const char* title) {
  return [title](QWidget& window) { return window.windowTitle() == QString::fromUtf8(title) && !qobject_cast<QMessageBox*>(&window); };
}

// A dialog known by one of its controls, whatever its caption.
inline std::function<bool(QWidget&)> Holding(int id) {
  return [id](QWidget& window) { return !qobject_cast<QMessageBox*>(&window) && CWnd::FromHandle(&window)->GetDlgItem(id); };
}

inline QComboBox* Combo(CWnd& window, int id) {
  CWnd* control = window.GetDlgItem(id);
  return control ? qobject_cast<QComboBox*>(control->GetSafeHwnd()) : nullptr;
}

// The entry of that text chosen as a user picks it from the list.
inline bool Choose(CWnd& window, int id, const char* text) {
  QComboBox* combo = Combo(window, id);
  const int at = combo ? combo->findText(QString::fromUtf8(text)) : -1;
  if (at < 0) return false;
  combo->setCurrentIndex(at);
  Pump();
  return true;
}

inline bool Ticked(CWnd& window, int id) { return CButton(window.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

inline QTreeWidget* Tree(CWnd& window, int id) {
  CWnd* control = window.GetDlgItem(id);
  return control ? qobject_cast<QTreeWidget*>(control->GetSafeHwnd()) : nullptr;
}

// The screen point of the tree's item whose text starts with `label`, scrolled into view.
inline bool ItemPoint(QTreeWidget* tree, const QString& label, QPoint& at) {
  const QList<QTreeWidgetItem*> found = tree ? tree->findItems(label, Qt::MatchStartsWith | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
  if (found.isEmpty()) return false;
  tree->scrollToItem(found.front());
  Pump();
  at = tree->viewport()->mapToGlobal(tree->visualItemRect(found.front()).center());
  return true;
}

// The status line of the filter page as the user reads it: the rich text that counts the records.
inline std::string FilterStatus(CWnd& page) {
  for (QTextEdit* shown : page.GetSafeHwnd()->findChildren<QTextEdit*>())
    if (shown->isVisible() && shown->toPlainText().startsWith("Size of filtered data set")) return shown->toPlainText().toStdString();
  return {};
}

// The button that ends the dialog pressed with the pointer; a dialog still open then is told and
// cancelled, so that the run goes on.
inline void End(CWnd& dialog, int id, const std::string& what) {
  Check(ClickControl(dialog, id), "xdotool presses " + what);
  if (!dialog.GetSafeHwnd()->isVisible()) return;
  Check(false, what + " closes the dialog");
  dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
}

// The first number of a status text such as "45 of 60 records".
inline int FirstNumber(const std::string& text) {
  const size_t at = text.find_first_of("0123456789");
  return at == std::string::npos ? -1 : std::stoi(text.substr(at));
}

class CImportDialogChoices {
public:
  // `cut` begins the label of the branch the filter removes; `orphan` and `top` the labels of the
  // unassigned position and of the box it is dragged onto.
  CImportDialogChoices(std::string cut, std::string orphan, std::string top)
      : m_cut(std::move(cut)), m_orphan(std::move(orphan)), m_top(std::move(top)) {
    QObject::connect(&m_messages, &QTimer::timeout, [this] { AnswerMessage(); });
    m_messages.start(50);
  }

  void OnPage(CPropertySheet& sheet) {
    CWnd* page = sheet.GetActivePage();
    const std::string title = ToUtf8(sheet.GetWindowText().str());
    if (title.find("Data Settings") != std::string::npos) DataSettings(*page);
    else if (title.find("Verify Hierarchy") != std::string::npos) VerifyHierarchy(*page);
  }

  // Checks at the end: every dialog was answered and the sub-chart question asked once.
  void Finished() const {
    Check(m_orphans && m_orphans->answered == 1, "leaving the verify page shows the orphans dialog");
    Check(m_mapper && m_mapper->answered == 1, "\"Use Hierarchy Mapper...\" opens the mapper");
    Check(m_subCharts == 1, "Finish asks \"Do you want to sub-chart?\" once");
    Check(m_split.answered == 1, "Yes opens Create Sub-charts");
  }

private:
  // The data settings page's buttons.
  static constexpr int kSort = 4626, kDuplicates = 4690;
  // The duplicates dialog's.
  static constexpr int kIdentify = 4689, kKey = 4203, kAutoUpdate = 4695;
  // The sort dialog's.
  static constexpr int kFirstKey = 12222, kFirstDescending = 12604;
  // The verify page's.
  static constexpr int kFilter = 4136, kGroup = 4658;
  // The filter page's.
  static constexpr int kFilterTree = 4217, kLevels = 4216;
  // The group page's.
  static constexpr int kGroupPeers = 4803, kGroupField = 4804;
  // The orphans dialog's and the mapper's.
  static constexpr int kUseMapper = 4646, kUnassigned = 4192, kHierarchy = 4131;
  // The sub-chart dialog's.
  static constexpr int kEvery = 4079, kEveryLevels = 4037, kNameFromField = 4113, kNameField = 4115;

  void DataSettings(CWnd& page) {
    CWindowAnswer duplicates(Titled("Duplicates"), [](CWnd& dialog) {
      if (!Ticked(dialog, kIdentify)) Check(ClickControl(dialog, kIdentify), "xdotool ticks Identify duplicates");
      Check(!Ticked(dialog, kAutoUpdate), "the page's duplicates dialog leaves auto-update unticked");
      Check(Choose(dialog, kKey, "name"), "the duplicates dialog offers \"name\"");
      End(dialog, IDOK, "OK on Duplicates");
    });
    Check(ClickControl(page, kDuplicates), "xdotool presses D&uplicates...");
    Check(duplicates.answered == 1, "D&uplicates... opens its dialog");
    CWindowAnswer sort(Holding(kFirstKey), [](CWnd& dialog) {
      Check(Choose(dialog, kFirstKey, "name"), "the sort dialog offers \"name\"");
      Check(ClickControl(dialog, kFirstDescending), "xdotool chooses Descending");
      End(dialog, IDOK, "OK on Sort");
    });
    Check(ClickControl(page, kSort), "xdotool presses &Sort Criteria...");
    Check(sort.answered == 1, "&Sort Criteria... opens the sort dialog");
  }

  void VerifyHierarchy(CWnd& page) {
    CWindowAnswer filter(Titled("Filter Data"), [this](CWnd& sheet) { CutBranch(sheet); });
    Check(ClickControl(page, kFilter), "xdotool presses Filter &Data...");
    Check(filter.answered == 1, "Filter &Data... opens its sheet");
    CWindowAnswer group(Titled("Group"), [](CWnd& sheet) {
      CWnd& groups = *dynamic_cast<CPropertySheet&>(sheet).GetActivePage();
      if (!Ticked(groups, kGroupPeers)) Check(ClickControl(groups, kGroupPeers), "xdotool ticks &Group Peers");
      Check(Choose(groups, kGroupField, "start"), "the group page offers \"start\"");
      End(sheet, IDOK, "OK on Group");
    });
    Check(ClickControl(page, kGroup), "xdotool presses &Group...");
    Check(group.answered == 1, "&Group... opens its sheet");
    // Next, which the walker presses, finds the unassigned position.
    m_orphans = std::make_unique<CWindowAnswer>(Holding(kUseMapper), [](CWnd& dialog) {
      Check(ClickControl(dialog, kUseMapper), "xdotool presses Use Hierarchy Mapper...");
    });
    m_mapper = std::make_unique<CWindowAnswer>(Titled("Hierarchy Mapper"), [this](CWnd& mapper) { DragOrphan(mapper); });
  }

  // Show Levels 0 on the branch: the status line counts fewer records.
  void CutBranch(CWnd& sheet) {
    CWnd& filter = *dynamic_cast<CPropertySheet&>(sheet).GetActivePage();
    const int before = FirstNumber(FilterStatus(filter));
    QPoint at;
    Check(ItemPoint(Tree(filter, kFilterTree), QString::fromStdString(m_cut), at), "the filter's tree shows " + m_cut);
    Check(CGesture().MoveTo(at).Click().Play(), "xdotool selects " + m_cut);
    Check(Choose(filter, kLevels, "0"), "Show Levels offers 0");
    const std::string status = FilterStatus(filter);
    Check(before > 0 && FirstNumber(status) < before, "the status line shows fewer records: \"" + status + "\"");
    // The sheet's one button besides Cancel is its Finish, called OK.
    End(sheet, int(ID_WIZFINISH), "OK on Filter Data");
  }

  void DragOrphan(CWnd& mapper) {
    QPoint from, to;
    Check(ItemPoint(Tree(mapper, kUnassigned), QString::fromStdString(m_orphan), from), "the mapper lists " + m_orphan + " unassigned");
    Check(ItemPoint(Tree(mapper, kHierarchy), QString::fromStdString(m_top), to), "the mapper's chart shows " + m_top);
    CGesture drag;
    drag.MoveTo(from).Press();
    for (int step = 1; step <= 8; ++step) drag.MoveTo(from + (to - from) * step / 8);
    Check(drag.MoveTo(to + QPoint(1, 1)).Release().Play(), "xdotool drags " + m_orphan + " onto " + m_top);
    QTreeWidget* unassigned = Tree(mapper, kUnassigned);
    Check(unassigned && unassigned->findItems(QString::fromStdString(m_orphan), Qt::MatchStartsWith | Qt::MatchRecursive).isEmpty(),
          "the dropped position leaves the unassigned tree");
    End(mapper, IDOK, "OK in the mapper");
  }

  // Yes to the sub-chart question, OK to what the pages tell on the way.
  void AnswerMessage() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("zt-answered").toBool()) return;
    box->setProperty("zt-answered", true);
    const bool question = box->text() == "Do you want to sub-chart?";
    if (question) ++m_subCharts;
    const int wanted = question ? IDYES : IDOK;
    for (QAbstractButton* button : box->buttons())
      if (button->property("zt-id").toInt() == wanted) {
        Check(CGesture().MoveTo(button->mapToGlobal(button->rect().center())).Click().Play(),
              "xdotool answers \"" + box->text().toStdString() + "\"");
        return;
      }
    Check(false, "an answer to \"" + box->text().toStdString() + "\"");
    box->reject();
  }

  static void SplitEveryTwoLevelsNamedByName(CWnd& dialog) {
    Check(ClickControl(dialog, kEvery), "xdotool chooses &Every");
    Check(Choose(dialog, kEveryLevels, "2"), "&Every offers 2 levels");
    Check(ClickControl(dialog, kNameFromField), "xdotool chooses From &Field");
    Check(Choose(dialog, kNameField, "name"), "From &Field offers \"name\"");
    End(dialog, IDOK, "OK on Create Sub-charts");
  }

  std::string m_cut, m_orphan, m_top;
  std::unique_ptr<CWindowAnswer> m_orphans, m_mapper;
  CWindowAnswer m_split{Titled("Create Sub-charts"), SplitEveryTwoLevelsNamedByName};
  QTimer m_messages;
  int m_subCharts = 0;
};

}  // namespace importdialogs
