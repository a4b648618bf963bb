#include "platform/ui/grid/GridDateTimeCtrl.h"

#include <QDateTimeEdit>
#include <QLocale>

#include "platform/OleDate.h"
#include "platform/ui/QtFont.h"

namespace {

QString DateQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

QDateTime ReadDateTime(const QString& text) {
  const QString trimmed = text.trimmed();
  for (Qt::DateFormat format : {Qt::ISODate, Qt::TextDate})
    if (const QDateTime read = QDateTime::fromString(trimmed, format); read.isValid()) return read;
  const QLocale locale;
  for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
    if (const QDateTime read = locale.toDateTime(trimmed, type); read.isValid()) return read;
    if (const QDate read = locale.toDate(trimmed, type); read.isValid()) return read.startOfDay();
  }
  return {};
}

}  // namespace

bool CGXDateTimeCtrl::ParseDateTime(const CString& text, double& date) {
  const QDateTime read = ReadDateTime(DateQString(text));
  if (!read.isValid()) return false;
  const QDate day = read.date();
  const QTime time = read.time();
  date = PartsToOleDate({day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()});
  return true;
}

HWND CGXDateTimeCtrl::CreateEditWindow(HWND parent, const CGXStyle& style) {
  auto* edit = new QDateEdit(parent);
  edit->setCalendarPopup(true);
  edit->setFrame(false);
  edit->setDisplayFormat("yyyy-MM-dd");
  edit->setFont(QFontFromLogFont(style.GetPixelFont()));
  return edit;
}

void CGXDateTimeCtrl::SetEditText(HWND editor, const CString& text) {
  auto* edit = qobject_cast<QDateEdit*>(editor);
  if (!edit) return;
  // An empty or unreadable cell starts at today's date.
  const QDateTime read = ReadDateTime(DateQString(text));
  edit->setDate(read.isValid() ? read.date() : QDate::currentDate());
}

CString CGXDateTimeCtrl::GetEditText(HWND editor) const {
  auto* edit = qobject_cast<QDateEdit*>(editor);
  if (!edit) return CString();
  const QString text = edit->date().toString(Qt::ISODate);
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}
