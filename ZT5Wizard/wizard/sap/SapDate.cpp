#include "wizard/sap/SapDate.h"

#include <QDate>

#include <string>

namespace {

// The number of the digits from `from` to `to`; -1 when empty, not digits, or too long.
int NumberOf(const std::u16string& text, size_t from, size_t to) {
  if (to <= from || to - from > 6) return -1;
  int number = 0;
  for (size_t i = from; i < to; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return -1;
    number = number * 10 + (text[i] - u'0');
  }
  return number;
}

}  // namespace

bool ParseSapDate(const CString& value, CSapDate& date) {
  CString trimmed = value;
  trimmed.Trim();
  const std::u16string text(trimmed.GetString());
  const size_t first = text.find(u'/');
  if (first == std::u16string::npos || first == 0) return false;
  const size_t second = text.find(u'/', first + 1);
  if (second == std::u16string::npos || second == first + 1) return false;
  const int month = NumberOf(text, 0, first), day = NumberOf(text, first + 1, second), year = NumberOf(text, second + 1, text.size());
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900) return false;
  const QDate rolled = QDate(year, month, 1).addDays(day - 1);
  date = {rolled.year(), rolled.month(), rolled.day()};
  return true;
}

CString FormatSapDate(const CSapDate& date) {
  return FromUtf8(std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year));
}
