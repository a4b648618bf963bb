// Insert Date's day and weekday steps within the month, and Hyperlink Properties: the link on one
// line, the title's line breaks as "\n", a fixed title left alone, Cancel changing nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "dialogs/controls/DateTimeDlg.h"
#include "Widgetry/LinkPropsDlg.h"

namespace {

double Date(int year, int month, int day) {
  COleDateParts parts;
  parts.year = year, parts.month = month, parts.day = day, parts.hour = 9, parts.minute = 30;
  return PartsToOleDate(parts);
}

// Runs `during` over the first visible dialog of the title once it shows.
void WhenDialogShows(const QString& title, std::function<void(QWidget*)> during) {
  QTimer::singleShot(0, [title, during = std::move(during)] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == title) return during(window);
  });
}

void Press(QWidget* dialog, const char* text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text) return button->click();
}

TEST(InsertDate, DayAndWeekdayStepWithinTheMonth) {
  struct Case {
    const char* what;
    double from;
    int code, field, value;
    int changed;
    double to;
  } const cases[] = {
      {"31 January up", Date(2026, 1, 31), DTN_STEP_UP, DTF_DAY, 1, 1, Date(2026, 1, 1)},
      {"1 March down", Date(2026, 3, 1), DTN_STEP_DOWN, DTF_DAY, 1, 1, Date(2026, 3, 31)},
      {"1 February down in a leap year", Date(2024, 2, 1), DTN_STEP_DOWN, DTF_DAY, 1, 1, Date(2024, 2, 29)},
      {"1 February down in another year", Date(2026, 2, 1), DTN_STEP_DOWN, DTF_DAY, 1, 1, Date(2026, 2, 28)},
      {"29 April up by two", Date(2026, 4, 29), DTN_STEP_UP_BY, DTF_DAY, 5, 1, Date(2026, 4, 1)},
      {"31 typed in April", Date(2026, 4, 10), DTN_SET_VALUE, DTF_DAY, 31, 0, Date(2026, 4, 10)},
      {"30 only checked in April", Date(2026, 4, 10), DTN_CHECK_VALUE, DTF_DAY, 30, 1, Date(2026, 4, 10)},
      {"the weekday of 31 January up", Date(2026, 1, 31), DTN_STEP_UP, DTF_WEEKDAY, 1, 1, Date(2026, 1, 1)},
      // 1 January 2026 is a Thursday: Saturday (6) is two days on, across no month end; Sunday back.
      {"Saturday typed", Date(2026, 1, 1), DTN_SET_VALUE, DTF_WEEKDAY, 6, 1, Date(2026, 1, 3)},
      {"the first weekday", Date(2026, 1, 1), DTN_FIRST, DTF_WEEKDAY, 0, 1, Date(2025, 12, 28)},
      {"the last day", Date(2026, 2, 10), DTN_LAST, DTF_DAY, 0, 1, Date(2026, 2, 28)},
  };
  for (const Case& c : cases) {
    CZTDateTimeCtrl control;
    control.SetDate(c.from);
    EXPECT_EQ(control.OnNotify(c.code, c.field, c.value), c.changed) << c.what;
    EXPECT_DOUBLE_EQ(control.GetDate(), c.to) << c.what;
    EXPECT_EQ(control.IsModified(), c.changed && c.code != DTN_CHECK_VALUE) << c.what;
  }

  // A partial date: the day runs 1 to 31 and the weekday 1 to 7 whatever the month, wrapping round;
  // a field without a value starts from today's.
  const QDate today = QDate::currentDate();
  const int todayDay = today.day(), todayWeekday = today.dayOfWeek() % 7 + 1;
  struct PartialCase {
    const char* what;
    int set, day, weekday;
    int code, field, value;
    int changed;
    int toDay, toWeekday;
  } const partial[] = {
      {"day 31 up", DTF_DAY, 31, 0, DTN_STEP_UP, DTF_DAY, 1, 1, 1, 0},
      {"day 1 down", DTF_DAY, 1, 0, DTN_STEP_DOWN, DTF_DAY, 1, 1, 31, 0},
      {"day 30 up by two", DTF_DAY, 30, 0, DTN_STEP_UP_BY, DTF_DAY, 9, 1, 1, 0},
      {"weekday 7 up", DTF_WEEKDAY, 0, 7, DTN_STEP_UP, DTF_WEEKDAY, 1, 1, 0, 1},
      {"weekday 1 down", DTF_WEEKDAY, 0, 1, DTN_STEP_DOWN, DTF_WEEKDAY, 1, 1, 0, 7},
      {"31 typed with no month", DTF_DAY, 5, 0, DTN_SET_VALUE, DTF_DAY, 31, 1, 31, 0},
      {"32 typed", DTF_DAY, 5, 0, DTN_SET_VALUE, DTF_DAY, 32, 0, 5, 0},
      {"0 typed", DTF_DAY, 5, 0, DTN_SET_VALUE, DTF_DAY, 0, 0, 5, 0},
      {"20 only checked", DTF_DAY, 5, 0, DTN_CHECK_VALUE, DTF_DAY, 20, 1, 5, 0},
      {"Saturday typed", DTF_WEEKDAY, 0, 2, DTN_SET_VALUE, DTF_WEEKDAY, 6, 1, 0, 7},
      {"the last day", DTF_DAY, 5, 0, DTN_LAST, DTF_DAY, 0, 1, 31, 0},
      {"the last weekday", DTF_WEEKDAY, 0, 3, DTN_LAST, DTF_WEEKDAY, 0, 1, 0, 7},
      {"the first day", DTF_DAY, 20, 0, DTN_FIRST, DTF_DAY, 0, 1, 1, 0},
      {"an unset day up", 0, 0, 0, DTN_STEP_UP, DTF_DAY, 1, 1, todayDay % 31 + 1, 0},
      {"an unset weekday down", 0, 0, 0, DTN_STEP_DOWN, DTF_WEEKDAY, 1, 1, 0, todayWeekday == 1 ? 7 : todayWeekday - 1},
  };
  for (const PartialCase& c : partial) {
    CZTDateTimeCtrl control;
    control.SetDate(Date(2026, 4, 10));
    control.SetPartialDate(c.set, c.day, c.weekday);
    EXPECT_EQ(control.OnNotify(c.code, c.field, c.value), c.changed) << c.what;
    EXPECT_EQ(control.PartialDay(), c.toDay) << c.what;
    EXPECT_EQ(control.PartialWeekday(), c.toWeekday) << c.what;
    const bool took = c.changed && c.code != DTN_CHECK_VALUE;
    EXPECT_EQ(control.IsModified(), took) << c.what;
    EXPECT_EQ(control.SetFields(), took ? (c.set | c.field) : c.set) << c.what;
    EXPECT_DOUBLE_EQ(control.GetDate(), Date(2026, 4, 10)) << c.what;
  }
}

TEST(InsertDate, OkReturnsTheShownDateAndCancelLeavesItAlone) {
  double date = Date(2026, 1, 31);
  WhenDialogShows("Insert Date", [](QWidget* dialog) {
    auto* edit = dialog->findChild<QDateTimeEdit*>();
    ASSERT_TRUE(edit);
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    // The Up key, which steps only what the control lets step.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &up);
    Press(dialog, "OK");
  });
  EXPECT_EQ(ShowDateTimeDlg(u"dd.MM.yyyy HH:mm", date), IDOK);
  EXPECT_DOUBLE_EQ(date, Date(2026, 1, 1));
  WhenDialogShows("Insert Date", [](QWidget* dialog) { Press(dialog, "Cancel"); });
  EXPECT_EQ(ShowDateTimeDlg(u"", date), IDCANCEL);
  EXPECT_DOUBLE_EQ(date, Date(2026, 1, 1));
}

TEST(HyperlinkProperties, TheLinkComesOnOneLineAndTheTitleWithItsBreaks) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } const links[] = {
      {u"http://exam\r\nple.org", u"http://exam ple.org"},
      {u"see \r\nhere", u"see here"},
      {u"a\rb\nc", u"abc"},
  };
  for (const Case& c : links) EXPECT_EQ(LinkOnOneLine(c.in), CString(c.out)) << ToUtf8(c.in);
  EXPECT_EQ(TitleOnOneLine(u"Two\r\nlines"), CString(u"Two\\nlines"));

  CString link = u"http://a\r\nb", title = u"Two\r\nlines";
  WhenDialogShows("Hyperlink Properties", [](QWidget* dialog) {
    const auto edits = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(edits[0]->text(), "Two\\nlines");
    EXPECT_EQ(edits[1]->text(), "http://a b");
    edits[0]->setText("Shown");
    Press(dialog, "OK");
  });
  EXPECT_TRUE(ShowLinkPropsDlg(link, title, false));
  EXPECT_EQ(title, CString(u"Shown"));
  EXPECT_EQ(link, CString(u"http://a b"));

  CString fixed = u"Kept";
  WhenDialogShows("Hyperlink Properties", [](QWidget* dialog) {
    const auto edits = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_FALSE(edits[0]->isEnabled());
    EXPECT_TRUE(edits[0]->text().isEmpty());
    edits[1]->setText("file:///tmp/x");
    Press(dialog, "OK");
  });
  EXPECT_TRUE(ShowLinkPropsDlg(link, fixed, true));
  EXPECT_EQ(fixed, CString(u"Kept"));
  EXPECT_EQ(link, CString(u"file:///tmp/x"));

  WhenDialogShows("Hyperlink Properties", [](QWidget* dialog) { Press(dialog, "Cancel"); });
  EXPECT_FALSE(ShowLinkPropsDlg(link, fixed, false));
  EXPECT_EQ(link, CString(u"file:///tmp/x"));
}

}  // namespace
