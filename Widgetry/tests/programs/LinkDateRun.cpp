// Hyperlink Properties and Insert Date as a user works them, in a process of its own on an X
// display with xdotool's pointer and keys: the wrapped link arrives with one blank and the
// two-line title with "\n", a typed title comes back on OK, a fixed title is disabled and left
// alone, Escape cancels; the day stepped up with the Up key from 31 January gives 1 January.
// Each check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QApplication>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>

#include "dialogs/controls/DateTimeDlg.h"
#include "Widgetry/LinkPropsDlg.h"

namespace {

int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++g_failures;
  std::fprintf(stderr, "FAIL %s\n", what.c_str());
}

// xdotool plays its steps while the program takes the events they cause.
bool Play(QStringList steps) {
  QProcess xdotool;
  xdotool.start("xdotool", steps);
  if (!xdotool.waitForStarted()) return false;
  QElapsedTimer waited;
  waited.start();
  while (xdotool.state() != QProcess::NotRunning && !waited.hasExpired(20000)) {
    QApplication::processEvents();
    xdotool.waitForFinished(20);
  }
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  return xdotool.state() == QProcess::NotRunning && xdotool.exitCode() == 0;
}

QStringList ClickAt(QWidget* widget) {
  const QPoint at = widget->mapToGlobal(widget->rect().center());
  return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click", "1",
          "sleep", "0.2"};
}

// Runs `during` over the dialog of the title once it shows.
void WhenShown(const QString& title, std::function<void(QWidget*)> during) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, title, during = std::move(during)] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == title) {
        poll->stop();
        poll->deleteLater();
        window->activateWindow();
        during(window);
        return;
      }
  });
  poll->start(100);
}

QPushButton* Button(QWidget* dialog, const char* text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

void Links() {
  CString link = u"http://exam\r\nple.org", title = u"Two\r\nlines";
  WhenShown("Hyperlink Properties", [](QWidget* dialog) {
    const auto edits = dialog->findChildren<QLineEdit*>();
    Check(edits.size() == 2, "the dialog has a title and a link");
    if (edits.size() != 2) return;
    Check(edits[0]->text() == "Two\\nlines", "the title shows its line break as \\n");
    Check(edits[1]->text() == "http://exam ple.org", "the wrapped link shows one blank");
    QStringList steps = ClickAt(edits[0]);
    steps << "key" << "ctrl+a" << "sleep" << "0.2" << "type" << "Shown";
    Check(Play(steps), "xdotool types a title");
    Check(Play(ClickAt(Button(dialog, "OK"))), "xdotool clicks OK");
  });
  Check(ShowLinkPropsDlg(link, title, false), "OK confirms");
  Check(title == CString(u"Shown") && link == CString(u"http://exam ple.org"), "OK returns the title and the link");

  CString fixed = u"Kept";
  WhenShown("Hyperlink Properties", [](QWidget* dialog) {
    const auto edits = dialog->findChildren<QLineEdit*>();
    Check(edits.size() == 2 && !edits[0]->isEnabled(), "a fixed title is disabled");
    Check(Play({"key", "Escape"}), "xdotool presses Escape");
  });
  Check(!ShowLinkPropsDlg(link, fixed, true), "Escape cancels");
  Check(fixed == CString(u"Kept"), "a fixed title is left alone");
}

void Dates() {
  COleDateParts parts;
  parts.year = 2026, parts.month = 1, parts.day = 31;
  double date = PartsToOleDate(parts);
  WhenShown("Insert Date", [](QWidget* dialog) {
    auto* edit = dialog->findChild<QDateTimeEdit*>();
    Check(edit != nullptr, "the dialog has a date-time control");
    if (!edit) return;
    // The day comes first in the format: a click at the left edge is in it.
    const QPoint day = edit->mapToGlobal(QPoint(6, edit->height() / 2));
    Check(Play({"mousemove", "--sync", QString::number(day.x()), QString::number(day.y()), "click", "1", "sleep", "0.2",
                "key", "Up", "sleep", "0.2"}),
          "xdotool steps the day up");
    Check(Play(ClickAt(Button(dialog, "OK"))), "xdotool clicks OK");
  });
  Check(ShowDateTimeDlg(u"dd.MM.yyyy", date) == IDOK, "OK confirms the date");
  COleDateParts got;
  OleDateToParts(date, got);
  Check(got.year == 2026 && got.month == 1 && got.day == 1,
        "31 January stepped up is 1 January (" + std::to_string(got.day) + "." + std::to_string(got.month) + ")");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  Links();
  Dates();
  return g_failures;
}
