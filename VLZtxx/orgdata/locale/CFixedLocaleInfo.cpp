#include "VLZtxx/CFixedLocaleInfo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Currency.h"
#include "platform/OleDate.h"

namespace {

using Text = std::u16string;

Text Widen(const std::string& s) { return Text(s.begin(), s.end()); }
Text Number(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return Widen(buf);
}
bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

Text Trim(const Text& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// 0 Sunday .. 6 Saturday, for a proleptic Gregorian date.
int WeekDay(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

// What a date pattern is formatted with: the locale's names and its own short date and time.
struct DateContext {
  const CFixedLocaleInfo::DateNames& names;
  Text shortDate, time;
};

// The text of one picture token: a letter repeated `n` times.
Text DateToken(const DateContext& c, const COleDateParts& p, WCHAR letter, size_t n) {
  const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
  const int width = n >= 2 ? 2 : 1;
  switch (letter) {
    case u'd':
      if (n >= 4) return c.names.days[WeekDay(p.year, p.month, p.day)];
      if (n == 3) return c.names.shortDays[WeekDay(p.year, p.month, p.day)];
      return Number(p.day, width);
    case u'M':
      if (n >= 4) return c.names.months[p.month - 1];
      if (n == 3) return c.names.shortMonths[p.month - 1];
      return Number(p.month, width);
    case u'y':
      if (n >= 3) return Number(p.year, 4);
      return Number(p.year % 100, width);
    case u'h': return Number(hour12, width);
    case u'H': return Number(p.hour, width);
    case u'm': return Number(p.minute, width);
    case u's': return Number(p.second, width);
    default: return (p.hour < 12 ? c.names.am : c.names.pm).substr(0, n >= 2 ? Text::npos : 1);
  }
}

Text FormatPattern(const DateContext& c, const COleDateParts& parts, const Text& pattern);

// One C-runtime conversion ("%d", "%#m", "%B" ...) as the picture token that means the same; "#"
// drops the leading zero. Conversions it does not know stay as they are.
Text Conversion(const DateContext& c, const COleDateParts& p, WCHAR letter, bool noZero) {
  const size_t n = noZero ? 1 : 2;
  switch (letter) {
    case u'd': return DateToken(c, p, u'd', n);
    case u'm': return DateToken(c, p, u'M', n);
    case u'b': return DateToken(c, p, u'M', 3);
    case u'B': return DateToken(c, p, u'M', 4);
    case u'a': return DateToken(c, p, u'd', 3);
    case u'A': return DateToken(c, p, u'd', 4);
    case u'y': return DateToken(c, p, u'y', n);
    case u'Y': return DateToken(c, p, u'y', 4);
    case u'H': return DateToken(c, p, u'H', n);
    case u'I': return DateToken(c, p, u'h', n);
    case u'M': return DateToken(c, p, u'm', n);
    case u'S': return DateToken(c, p, u's', n);
    case u'p': return DateToken(c, p, u't', 2);
    case u'x': return FormatPattern(c, p, c.shortDate);
    case u'X': return FormatPattern(c, p, c.time);
    case u'%': return u"%";
    default: return Text(noZero ? u"%#" : u"%") + letter;
  }
}

// A Windows picture, a C-runtime time pattern, or both mixed.
Text FormatPattern(const DateContext& c, const COleDateParts& parts, const Text& pattern) {
  static const Text letters = u"dMyhHmst";
  Text out;
  for (size_t i = 0; i < pattern.size();) {
    const WCHAR ch = pattern[i];
    if (ch == u'%' && i + 1 < pattern.size()) {
      const bool noZero = pattern[i + 1] == u'#' && i + 2 < pattern.size();
      out += Conversion(c, parts, pattern[i + (noZero ? 2 : 1)], noZero);
      i += noZero ? 3 : 2;
    } else if (ch == u'\'') {
      const size_t end = pattern.find(u'\'', i + 1);
      const size_t stop = end == Text::npos ? pattern.size() : end;
      out += pattern.substr(i + 1, stop - i - 1);
      i = stop + 1;
    } else if (letters.find(ch) != Text::npos) {
      size_t n = 1;
      while (i + n < pattern.size() && pattern[i + n] == ch) ++n;
      out += DateToken(c, parts, ch, n);
      i += n;
    } else {
      out += ch;
      ++i;
    }
  }
  return out;
}

// Digits with a comma between every group of three.
Text Grouped(const std::string& digits) {
  Text out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += static_cast<WCHAR>(digits[i]);
  }
  return out;
}

// "1234.57" -> "1,234.57"
Text GroupedDecimal(const std::string& fixed) {
  const size_t dot = fixed.find('.');
  return Grouped(fixed.substr(0, dot)) + (dot == std::string::npos ? Text() : Widen(fixed.substr(dot)));
}

// Reads an optional sign or parentheses, "$", grouped digits and a fraction; nothing else.
bool ParseNumber(const Text& input, double& value) {
  Text s = Trim(input);
  bool negative = false;
  if (s.size() >= 2 && s.front() == u'(' && s.back() == u')') {
    negative = true;
    s = Trim(s.substr(1, s.size() - 2));
  }
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
    negative = negative != (s[0] == u'-');
    s = Trim(s.substr(1));
  }
  if (!s.empty() && s[0] == u'$') s = Trim(s.substr(1));
  if (!negative && !s.empty() && s[0] == u'-') {
    negative = true;
    s = s.substr(1);
  }
  std::string ascii;
  bool seenDot = false, seenDigit = false;
  for (WCHAR c : s) {
    if (IsDigit(c)) {
      ascii += static_cast<char>(c);
      seenDigit = true;
    } else if (c == u',' && !seenDot && seenDigit) {
      continue;
    } else if (c == u'.' && !seenDot) {
      ascii += '.';
      seenDot = true;
    } else {
      return false;
    }
  }
  if (!seenDigit) return false;
  double parsed = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return false;
  value = negative ? -parsed : parsed;
  return true;
}

bool ParseCurrency(const WCHAR* text, CY& value) {
  double number = 0;
  if (text == nullptr || !ParseNumber(text, number)) return false;
  return CurrencyFromDouble(number, value);
}

struct NameParts {
  Text first, middle, last, suffix;
};

// "Last, First Middle Suffix" when a comma follows the first word, else "First Middle Last Suffix".
NameParts DecodeName(const Text& name) {
  std::vector<Text> words;
  bool lastFirst = false;
  Text word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (WCHAR c : name) {
    if (c == u',') {
      flush();
      if (words.size() == 1) lastFirst = true;
    } else if (IsBlank(c)) {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  auto at = [&](size_t i) { return i < words.size() ? words[i] : Text(); };
  auto from = [&](size_t i) {
    Text rest;
    for (; i < words.size(); ++i) rest += (rest.empty() ? u"" : u" ") + words[i];
    return rest;
  };
  if (lastFirst) return NameParts{at(1), at(2), at(0), from(3)};
  if (words.size() == 1) return NameParts{Text(), Text(), at(0), Text()};
  if (words.size() == 2) return NameParts{at(0), Text(), at(1), Text()};
  return NameParts{at(0), at(1), at(2), from(3)};
}

Text Join(std::initializer_list<const Text*> parts) {
  Text out;
  for (const Text* part : parts) {
    if (part->empty()) continue;
    if (!out.empty()) out += u' ';
    out += *part;
  }
  return out;
}

bool IsCommaForm(int code) { return (code >= 15 && code <= 28) || code >= 43; }

// A digits-only value reformatted by a mask of '#' places; unchanged when the count differs.
Text Masked(const Text& value, const std::vector<std::pair<size_t, const char16_t*>>& masks) {
  for (WCHAR c : value)
    if (!IsDigit(c)) return value;
  for (const auto& [digits, mask] : masks) {
    if (value.size() > digits) continue;
    const Text padded = Text(digits - value.size(), u'0') + value;
    Text out;
    size_t next = 0;
    for (const char16_t* m = mask; *m; ++m) out += *m == u'#' ? padded[next++] : *m;
    return out;
  }
  return value;
}

}  // namespace

COLORREF CFixedLocaleInfo::GetURLLinkColor() { return 0x00FF0000; }
COLORREF CFixedLocaleInfo::GetURLLinkVisitedColor() { return 0x00800080; }

bool CFixedLocaleInfo::LocaleInfo(std::u16string& text, LCTYPE type) {
  struct Entry {
    LCTYPE type;
    const char16_t* value;
  };
  static const Entry entries[] = {
      {0x0C, u","},        {0x0D, u"1"},        {0x0E, u"."},          {0x0F, u","},
      {0x11, u"2"},        {0x14, u"$"},        {0x16, u"."},          {0x17, u","},
      {0x19, u"2"},        {0x1B, u"0"},        {0x1C, u"0"},          {0x1D, u"/"},
      {0x1E, u":"},        {0x1F, u"M/d/yyyy"}, {0x20, u"dddd, MMMM d, yyyy"},
      {0x21, u"0"},        {0x26, u"0"},        {0x27, u"0"},          {0x51, u"-"},
      {0x59, u"en"},       {0x5A, u"US"},       {0x1003, u"h:mm:ss tt"}, {0x1010, u"1"},
  };
  text.clear();
  for (const Entry& e : entries)
    if (e.type == type) text = e.value;
  return !text.empty();
}

// A line feed separates the date part from the time part; the text joins them with a blank.
void CFixedLocaleInfo::FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing*) {
  text.clear();
  COleDateParts parts;
  if (!OleDateToParts(date, parts)) return;
  DateContext context{GetDateNames(), Text(), Text()};
  LocaleInfo(context.shortDate, LOCALE_SSHORTDATE);
  LocaleInfo(context.time, LOCALE_STIMEFORMAT);
  Text pattern = format ? Text(format) : Text();
  if (pattern.empty() || pattern == u"%x") pattern = context.shortDate;
  const size_t feed = pattern.find(u'\n');
  const Text datePart = pattern.substr(0, feed);
  const Text timePart = feed == Text::npos ? Text() : pattern.substr(feed + 1);
  text = FormatPattern(context, parts, datePart);
  if (timePart.empty()) return;
  if (!datePart.empty()) text += u' ';
  text += FormatPattern(context, parts, timePart);
}

const CFixedLocaleInfo::DateNames& CFixedLocaleInfo::GetDateNames() {
  static const DateNames names = [] {
    const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    DateNames n;
    for (int i = 0; i < 12; ++i) n.months[i] = Widen(months[i]), n.shortMonths[i] = n.months[i].substr(0, 3);
    for (int i = 0; i < 7; ++i) n.days[i] = Widen(days[i]), n.shortDays[i] = n.days[i].substr(0, 3);
    n.am = u"AM";
    n.pm = u"PM";
    return n;
  }();
  return names;
}

void CFixedLocaleInfo::FormatText(std::u16string& text, const WCHAR* value, int schema) {
  text = value ? value : u"";
  switch (schema) {
    case 2: text = Masked(text, {{5, u"#####"}}); break;
    case 3: text = Masked(text, {{9, u"#####-####"}}); break;
    case 4: text = Masked(text, {{7, u"###-####"}, {10, u"(###) ###-####"}}); break;
    case 5: text = Masked(text, {{9, u"###-##-####"}}); break;
    default: break;
  }
}

void CFixedLocaleInfo::FormatName(std::u16string& text, const WCHAR* name, int code) {
  text = name ? name : u"";
  if (code < 1 || code > 62 || Trim(text).empty()) return;
  NameParts p = DecodeName(text);
  if (!IsCommaForm(code)) {
    text = Join({&p.first, &p.middle, &p.last, &p.suffix});
    return;
  }
  const Text rest = Join({&p.first, &p.middle, &p.suffix});
  text = rest.empty() ? p.last : p.last + u", " + rest;
}

void CFixedLocaleInfo::FormatMoney(std::u16string& text, CY value, CMoneyStyle*) {
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const unsigned long long cents = (magnitude + 50) / 100;  // half away from zero
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%02llu", cents % 100);
  const Text body = u"$" + Grouped(std::to_string(cents / 100)) + Widen(fraction);
  text = value < 0 ? u"(" + body + u")" : body;
}

void CFixedLocaleInfo::FormatAmount(std::u16string& text, double value, CAmountStyle*) {
  CY check = 0;
  if (!CurrencyFromDouble(value, check)) {
    text = u"#Overflow";
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(value));
  text = GroupedDecimal(buf);
  if (value < 0 && text != u"0.00") text = u"-" + text;
}

int CFixedLocaleInfo::CompareNames(const WCHAR* a, const WCHAR* b) {
  Text left, right;
  FormatName(left, a, 15);
  FormatName(right, b, 15);
  return left.compare(right);
}

EImgStgType CFixedLocaleInfo::ParsePicture(const WCHAR* text, std::u16string& location) {
  location = text ? Trim(text) : Text();
  if (location.empty()) return static_cast<EImgStgType>(0);
  if (location.rfind(u"file://", 0) == 0) {
    location.erase(0, 7);
    return static_cast<EImgStgType>(location.empty() ? 0 : 1);
  }
  const size_t scheme = location.find(u"://");
  return static_cast<EImgStgType>(scheme != Text::npos && scheme > 1 ? 2 : 1);
}

bool CFixedLocaleInfo::ParsePercent(const WCHAR* text, CY& value) {
  if (text == nullptr) return false;
  Text s = Trim(text);
  if (s.empty() || s.back() != u'%') return false;
  s.pop_back();
  return ParseCurrency(s.c_str(), value);
}

bool CFixedLocaleInfo::ParseAmount(const WCHAR* text, double& value, CAmountStyle*) {
  return text != nullptr && ParseNumber(text, value);
}

bool CFixedLocaleInfo::ParseMoney(const WCHAR* text, CY& value, CMoneyStyle*) { return ParseCurrency(text, value); }

bool CFixedLocaleInfo::ParseIsoDate(const WCHAR* text, double& date) {
  if (text == nullptr) return false;
  const Text s = Trim(text);
  if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return false;
  const auto number = [&s](size_t at, size_t width, int& value) {
    value = 0;
    for (size_t i = at; i < at + width; ++i) {
      if (!IsDigit(s[i])) return false;
      value = value * 10 + (s[i] - u'0');
    }
    return true;
  };
  COleDateParts parts, check;
  if (!number(0, 4, parts.year) || !number(5, 2, parts.month) || !number(8, 2, parts.day)) return false;
  if (parts.month < 1 || parts.month > 12 || parts.day < 1) return false;
  const double result = PartsToOleDate(parts);
  if (!OleDateToParts(result, check) || check.year != parts.year || check.month != parts.month || check.day != parts.day)
    return false;
  date = result;
  return true;
}

bool CFixedLocaleInfo::ParseDate(const WCHAR* text, double& date) {
  if (text == nullptr) return false;
  if (ParseIsoDate(text, date)) return true;
  int fields[3] = {0, 0, 0};
  int count = 0, digits[3] = {0, 0, 0};
  for (WCHAR c : Trim(text)) {
    if (IsDigit(c) && count < 3 && digits[count] < 4) {
      fields[count] = fields[count] * 10 + (c - u'0');
      ++digits[count];
    } else if ((c == u'/' || c == u'.') && count < 2 && digits[count] > 0) {
      ++count;
    } else {
      return false;
    }
  }
  if (count != 2 || digits[2] == 0 || digits[0] > 2 || digits[1] > 2) return false;
  COleDateParts parts;
  parts.month = fields[0];
  parts.day = fields[1];
  parts.year = digits[2] <= 2 ? fields[2] + (fields[2] < 30 ? 2000 : 1900) : fields[2];
  COleDateParts check;
  const double result = PartsToOleDate(parts);
  if (parts.month < 1 || parts.month > 12 || parts.day < 1 || !OleDateToParts(result, check) ||
      check.day != parts.day || check.month != parts.month)
    return false;
  date = result;
  return true;
}

double CFixedLocaleInfo::CurrentDate() { return CurrentOleDate(); }

void CFixedLocaleInfo::QueryLocaleText(std::u16string& text) { text = u"en-US"; }
