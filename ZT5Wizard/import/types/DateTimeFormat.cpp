// The format of a sample date: the parsed date's names and numbers are found in the sample and
// replaced by the tokens of the date formatter.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "ZT5Wizard/CTypeRecognizer.h"
#include "platform/OleDate.h"

namespace {

using Text = std::u16string;

struct CDateName {
  const WCHAR* token;
  int score;
  bool month;
  bool designator;
};
// Full names before abbreviated ones, so that "march" is taken whole and not as "mar".
constexpr CDateName kNames[] = {
    {u"%B", 2, true, false}, {u"%A", 1, false, false}, {u"%b", 1, true, false}, {u"%a", 1, false, false}, {u"%p", 0, false, true},
};

Text Lower(const Text& text) {
  CString lower(text.c_str());
  lower.MakeLower();
  return Text(lower.GetString(), lower.GetLength());
}

Text Digits(int value, bool twoDigits) {
  char text[16];
  std::snprintf(text, sizeof text, twoDigits ? "%02d" : "%d", value);
  return Text(text, text + std::char_traits<char>::length(text));
}

bool IsLetter(WCHAR ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch > 0x7F; }

bool AllDigits(const Text& text) {
  return std::all_of(text.begin(), text.end(), [](WCHAR ch) { return ch >= u'0' && ch <= u'9'; });
}

// Replaces the first occurrence of the number in the format by the token; its position or npos.
size_t ReplaceNumber(Text& format, const Text& number, const WCHAR* token) {
  const size_t at = format.find(number);
  if (at != Text::npos) format.replace(at, number.size(), token);
  return at;
}

}  // namespace

int CTypeRecognizer::GetDateTimeFormat(const WCHAR* sample, CString& result) const {
  double date = 0;
  XLocaleInfo* locale = m_userLocale;
  if (!sample || !locale->ParseDate(sample, date)) {
    locale = m_systemLocale;
    if (!sample || !locale->ParseDate(sample, date)) return -1;
  }
  COleDateParts parts;
  if (!OleDateToParts(date, parts)) return -1;
  Text format = sample, work = Lower(format);
  int score = 0;
  bool monthNamed = false, twelveHour = false;
  for (const CDateName& name : kNames) {
    Text text;
    locale->FormatDate(text, date, name.token, nullptr);
    if (name.designator && text.empty()) text = parts.hour < 12 ? u"AM" : u"PM";
    text = Lower(text);
    if (text.empty() || AllDigits(text)) continue;
    const size_t at = work.find(text);
    if (at == Text::npos) continue;
    size_t end = at + text.size();
    while (end < format.size() && IsLetter(format[end])) ++end;
    format.replace(at, end - at, name.token);
    work.replace(at, end - at, u"__");
    score += name.score;
    monthNamed = monthNamed || name.month;
    twelveHour = twelveHour || name.designator;
  }
  if (ReplaceNumber(format, Digits(parts.year, false), u"%Y") != Text::npos) ++score;
  else if (ReplaceNumber(format, Digits(parts.year % 100, true), u"%y") != Text::npos && parts.year % 100 > 60) ++score;

  Text shortDate;
  locale->LocaleInfo(shortDate, LOCALE_SSHORTDATE);
  const bool dayMonthYear = !shortDate.empty() && shortDate[0] == u'd';
  const auto replaceDay = [&] {
    if (ReplaceNumber(format, Digits(parts.day, true), u"%d") != Text::npos) score += parts.day > 12 ? 1 : 0;
    else if (parts.day < 10) ReplaceNumber(format, Digits(parts.day, false), u"%#d");
  };
  const auto replaceMonth = [&] {
    if (monthNamed) return;
    if (ReplaceNumber(format, Digits(parts.month, true), u"%m") == Text::npos && parts.month < 10)
      ReplaceNumber(format, Digits(parts.month, false), u"%#m");
  };
  if (!monthNamed && parts.day == parts.month && !dayMonthYear) {
    replaceMonth();
    replaceDay();
  } else {
    replaceDay();
    replaceMonth();
  }

  const int hour = twelveHour ? (parts.hour % 12 == 0 ? 12 : parts.hour % 12) : parts.hour;
  size_t timeAt = Text::npos;
  for (const auto& [value, token] : {std::pair{hour, twelveHour ? u"%I" : u"%H"}, std::pair{parts.minute, u"%M"}, std::pair{parts.second, u"%S"}})
    timeAt = std::min(timeAt, ReplaceNumber(format, Digits(value, true), token));
  if (timeAt != Text::npos && timeAt > 0 && timeAt < format.size()) format.insert(timeAt, u"\n");
  result = CString(format.c_str());
  return score;
}
