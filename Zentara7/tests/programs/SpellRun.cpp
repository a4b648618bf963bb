// A spell check in the program's chart window on a virtual X display, with the display's own
// keys and pointer: F7, the fields and texts chosen in "Spelling", the misspelt words of a box
// and a title changed in the spelling window, and the corrections undone.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "ChartWindowRun.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "spelling/SpellItem.h"
#include "view/SpellDialog.h"
#include "vlx/XChart.h"

using namespace runchecks;

namespace {

QPoint ScreenCenter(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }
QPoint ScreenMark(QWidget* widget) { return widget->mapToGlobal(QPoint(6, widget->height() / 2)); }

std::u16string TitleText(XChSubTitle* title) {
  XVariant text;
  title->GetPlainText(text, false);
  return text.GetText();
}

// Answers each window of the check as the user would, until the closing message.
class CSpellingAnswers {
public:
  explicit CSpellingAnswers(LONG fieldId) : m_fieldId(fieldId) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Answer(); });
    m_poll.start(100);
  }
  bool Wait() {
    QElapsedTimer waited;
    waited.start();
    while (!m_done && !waited.hasExpired(60000)) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    return m_done;
  }
  std::vector<std::string> misspelt;
  bool managerOffered = false;
  std::string message;

private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || m_busy) return;
    m_busy = true;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      message = box->text().toStdString();
      Check(CGesture().Keys({"Return"}).Play(), "xdotool closes the message");
      m_done = true;
    } else if (modal->objectName() == "SpellingWindow") {
      const QString word = modal->property("misspelt").toString();
      misspelt.push_back(word.toStdString());
      auto* list = modal->findChild<QListWidget*>("SpellingSuggestions");
      const QString wanted = word == "Managr" ? "Manager" : word == "Anual" ? "Annual" : QString();
      QList<QListWidgetItem*> found = list && !wanted.isEmpty() ? list->findItems(wanted, Qt::MatchExactly) : QList<QListWidgetItem*>();
      if (word == "Managr") managerOffered = !found.isEmpty();
      if (!found.isEmpty()) {
        list->scrollToItem(found.front());
        const QPoint at = list->viewport()->mapToGlobal(list->visualItemRect(found.front()).center());
        Check(CGesture().MoveTo(at).Click().Keys({"alt+c"}).Play(), "xdotool changes " + word.toStdString());
      } else {
        Check(CGesture().Keys({"alt+g"}).Play(), "xdotool ignores " + word.toStdString());
      }
    } else if (auto* dialog = dynamic_cast<CSpellDialog*>(CWnd::FromHandle(modal))) {
      CCheckListBox fields(dialog->GetDlgItem(CSpellDialog::IDC_FIELDS)->GetSafeHwnd());
      for (int index = 0; index < fields.GetCount(); ++index)
        fields.SetCheck(index, LONG(fields.GetItemData(index)) == m_fieldId ? 1 : 0);
      Check(CGesture()
                .MoveTo(ScreenMark(dialog->GetDlgItem(CSpellDialog::IDC_INCLUDE_TEXTS)->GetSafeHwnd()))
                .Click()
                .MoveTo(ScreenMark(dialog->GetDlgItem(CSpellDialog::IDC_ACTIVE_SUBCHART)->GetSafeHwnd()))
                .Click()
                .MoveTo(ScreenCenter(dialog->GetDlgItem(IDOK)->GetSafeHwnd()))
                .Click()
                .Play(),
            "xdotool chooses the texts and presses OK");
    }
    m_busy = false;
  }

  LONG m_fieldId;
  QTimer m_poll;
  bool m_busy = false, m_done = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    const std::vector<CZTBox*> boxes = Boxes(view);
    // A text field of the first box (job titles have fewer words unknown to the dictionary than
    // names); the engine's field outlives the boxes, which a change rebuilds.
    XPtr<XChField> field;
    XPtr<XIterator> fields;
    if (!boxes.empty()) boxes.front()->GetXPosition()->EnumFields(&fields);
    for (XPtr<vlx::XObj> item; !field && fields && fields->GetNext(&item);)
      if (auto* each = dynamic_cast<XChField*>(item.get()); each && each->GetType() == eftText && !FieldText(each).empty())
        field = each;
    XPtr<XChSubTitle> title;
    XChSubChart* subChart = view.GetXSubChart();
    Check(field && subChart && subChart->GetSubTitle(0, &title) && title, "the chart has a box and a title");
    if (!field || !title) return;
    view.ReplaceSpellText(field.get(), u"Managr", nullptr);
    view.ReplaceSpellText(title.get(), u"Anual report", nullptr);
    Pump();
    CSpellingAnswers answers(field->GetId());
    const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
    Check(CGesture().MoveTo(corner).Click().Keys({"F7"}).Play(), "xdotool presses F7 in the chart window");
    Check(answers.Wait(), "the check ends with its message");
    Check(answers.message == "Spell check is complete.", "the check says it is complete (" + answers.message + ")");
    const auto asked = [&](const char* word) {
      return std::find(answers.misspelt.begin(), answers.misspelt.end(), word) != answers.misspelt.end();
    };
    Check(asked("Managr") && asked("Anual"), "the window shows both misspelt words");
    Check(answers.managerOffered, "\"Manager\" is among the suggestions for \"Managr\"");
    Check(FieldText(field.get()) == u"Manager", "the box shows the corrected text (" + ToUtf8(FieldText(field.get())) + ")");
    Check(TitleText(title.get()) == u"Annual report", "the title shows the corrected text");
    Check(UndoText(frame) == UndoOf("Replace text on spelling"), "Undo names the correction (" + UndoText(frame) + ")");
    Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+z"}).Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z twice");
    Check(FieldText(field.get()) == u"Managr", "Undo brings the box's old text back");
    Check(TitleText(title.get()) == u"Anual report", "Undo brings the title's old text back");
  });
}
