#include "VLZtxx/CLocaleService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <span>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/NumberParsers.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "objects/records/CTrailingZeros.h"
#include "orgdata/locale/CLocaleNumberFormat.h"
#include "VLZtxx/NameFormat.h"
#include "platform/Currency.h"
#include "platform/FixedText.h"
#include "platform/OleDate.h"

namespace {

using Text = std::u16string;

constexpr CY kOverflowMarker = std::numeric_limits<CY>::min();
constexpr double kCurrencyLimit = 922337203685477.6;
constexpr LCTYPE kCurrencySymbol = 0x14;
// The last year that a two-digit year stands for.
constexpr int kTwoDigitYearMax = 2029;

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }
bool IsSpace(WCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0; }

// The forms a number is read in, for one locale: its money, money with the common symbols, percent
// and plain amounts.
constexpr const WCHAR* kOtherSymbols[] = {u"$", u"\u20AC"};

struct CReadingParsers {
  explicit CReadingParsers(XLocaleInfo& locale) {
    money.Init(locale);
    locale.LocaleInfo(symbol, kCurrencySymbol);
    for (size_t other = 0; other < std::size(kOtherSymbols); ++other) others[other].Init(kOtherSymbols[other], locale);
    percent.Init(locale);
    amount.Init(locale);
  }
  CZTMoneyParser money;
  std::u16string symbol;
  CZTMoneyParser others[std::size(kOtherSymbols)];
  CZTPercentParser percent;
  CZTAmountParser amount;
};

Text Trimmed(const WCHAR* text) {
  Text s = text ? text : u"";
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

void ReplaceAll(Text& text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// A Windows date picture as the C-runtime pattern the date formatter takes; the year shows four
// digits when the date lies outside the two-digit year window.
Text DatePattern(Text part, double date) {
  for (auto [from, to] : {std::pair{u"dddd", u"%A"}, {u"ddd", u"%a"}, {u"MMMM", u"%B"}, {u"MMM", u"%b"}, {u"MM", u"%m"},
                          {u"M", u"%#m"}, {u"dd", u"%D"}, {u"%d", u"%D"}, {u"%#d", u"%#D"}})
    ReplaceAll(part, from, to);
  // Only the single "d" not yet converted is left to become "%#d".
  Text out;
  for (size_t i = 0; i < part.size(); ++i) {
    const bool converted = i > 0 && (part[i - 1] == u'%' || part[i - 1] == u'#');
    out += part[i] == u'd' && !converted ? Text(u"%#d") : Text(1, part[i]);
  }
  for (auto [from, to] : {std::pair{u"%D", u"%d"}, {u"%#D", u"%#d"}, {u"yyyy", u"%Y"}, {u"yy", u"%y"}}) ReplaceAll(out, from, to);
  if (out.find(u"%y") != Text::npos) {
    COleDateParts parts;
    const int year = OleDateToParts(date, parts) ? parts.year : -1;
    if (year <= kTwoDigitYearMax - 100 || year > kTwoDigitYearMax) ReplaceAll(out, u"%y", u"%Y");
  }
  return out;
}

Text TimePattern(Text part) {
  for (auto [from, to] : {std::pair{u"HH", u"%H"}, {u"hh", u"%I"}, {u"h", u"%#I"}, {u"mm", u"%M"}, {u"ss", u"%S"}, {u"s", u"%#S"}})
    ReplaceAll(part, from, to);
  return part;
}

// Digits and control characters of a special text; false when anything else but blanks is there.
bool SpecialDigits(const Text& value, Text& copied, int& digits, bool& control) {
  for (WCHAR c : value) {
    if (c == u' ') continue;
    if (c > u' ' && !IsDigit(c)) return false;
    control = control || c < u' ';
    digits += IsDigit(c) ? 1 : 0;
    copied += c;
  }
  return digits > 0;
}

Text Padded(const Text& copied, int digits, int wanted) { return Text(digits < wanted ? wanted - digits : 0, u'0') + copied; }

Text Dashed(Text text, size_t fromEnd) {
  if (text.size() >= fromEnd) text.insert(text.size() - fromEnd, u"-");
  return text;
}

Text PhoneText(Text copied, int digits, bool control) {
  if (digits >= 20) {
    for (WCHAR& c : copied)
      if (IsDigit(c)) c = u'#';
    return copied;
  }
  if (control) return copied;
  if (digits > 4) copied = Dashed(copied, 4);
  if (digits >= 8) copied = u"(" + copied.insert(copied.size() - 8, u")");
  return copied;
}

// The integer part padded with zeros to `wanted` digits.
// Signs, brackets and grouping of the integer part go; the fraction stays.
Text PadInteger(const Text& text, std::u16string_view decimal, int wanted) {
  const size_t first = std::find_if(text.begin(), text.end(), IsDigit) - text.begin();
  const size_t last = text.size() - (std::find_if(text.rbegin(), text.rend(), IsDigit) - text.rbegin());
  if (first == text.size()) return text;
  const size_t sep = decimal.empty() ? Text::npos : text.find(decimal, first);
  const size_t integerEnd = sep == Text::npos || sep > last ? last : sep;
  Text integer;
  for (size_t i = first; i < integerEnd; ++i)
    if (IsDigit(text[i])) integer += text[i];
  if (static_cast<int>(integer.size()) < wanted) integer.insert(0, wanted - integer.size(), u'0');
  return text.substr(0, first) + integer + text.substr(integerEnd);
}

// The digits printf's "%.9f" gives, without its format parsing: every amount shown passes here.
std::string Printed(double value) {
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 9);
  if (printed.ec == std::errc()) return std::string(buffer, printed.ptr);
  std::snprintf(buffer, sizeof buffer, "%.9f", value);
  return buffer;
}

int IntegerDigits(const CAmountStyle* style) {
  return style && (style->members & CAmountStyle::M_NO_LEADING_ZERO) ? style->noLeadingZero : 0;
}

XLocaleInfo& FixedLocale() {
  static CFixedLocaleInfo locale;
  return locale;
}

// The fixed data never changes, so its parsers are made once per thread; those of any other
// locale are made for the one reading that needs them.
CReadingParsers& ReadingParsers(XLocaleInfo& locale, std::optional<CReadingParsers>& made) {
  if (&locale == &FixedLocale()) {
    thread_local CReadingParsers fixed(locale);
    return fixed;
  }
  if (!made) made.emplace(locale);
  return *made;
}

}  // namespace

CLocaleService::CLocaleService() : CLocaleService(FixedLocale(), FixedLocale()) {}

CLocaleService::CLocaleService(XLocaleInfo& userLocale, XLocaleInfo& systemLocale)
    : m_userLocale(userLocale), m_systemLocale(systemLocale), m_readingLocales{&userLocale, &systemLocale} {}

COLORREF CLocaleService::GetURLLinkColor() { return 0x00FF0000; }
COLORREF CLocaleService::GetURLLinkVisitedColor() { return 0x00800080; }

bool CLocaleService::LocaleInfo(std::u16string& text, LCTYPE type) {
  return m_userLocale.LocaleInfo(text, type) && !text.empty();
}

void CLocaleService::FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing*) {
  Text pattern = format ? format : u"";
  if (pattern.empty() || pattern == u"%x") m_userLocale.LocaleInfo(pattern, LOCALE_SSHORTDATE);
  const size_t feed = pattern.find(u'\n');
  const Text datePart = DatePattern(pattern.substr(0, feed), date);
  const Text timePart = feed == Text::npos ? Text() : TimePattern(pattern.substr(feed + 1));
  const Text final = timePart.empty() ? datePart : datePart + (datePart.empty() ? u"" : u" ") + timePart;
  text.clear();
  if (!final.empty()) m_userLocale.FormatDate(text, date, final.c_str(), nullptr);
}

void CLocaleService::FormatText(std::u16string& text, const WCHAR* value, int schema) {
  text = value ? value : u"";
  if (schema < 2 || (schema > 5 && schema != 13)) return;
  Text copied;
  int digits = 0;
  bool control = false;
  if (!SpecialDigits(text, copied, digits, control)) return;
  switch (schema) {
    case 2: text = Padded(copied, digits, 5); break;
    case 3: text = control ? Padded(copied, digits, 9) : Dashed(Padded(copied, digits, 9), 4); break;
    case 5: text = control ? Padded(copied, digits, 9) : Dashed(Dashed(Padded(copied, digits, 9), 4), 7); break;
    case 4: text = PhoneText(copied, digits, control); break;
    default: text = copied; break;
  }
}

void CLocaleService::FormatName(std::u16string& text, const WCHAR* name, int code) {
  text = name ? name : u"";
  if (code < 1 || code > 62) return;
  for (WCHAR& c : text)
    if (IsSpace(c)) c = u' ';
  CString formatted(Trimmed(text.c_str()).c_str());
  formatname::ZtxFormatName(formatted, code);
  text = formatted.GetString();
}

int CLocaleService::CompareNames(const WCHAR* a, const WCHAR* b) {
  Text left, right;
  FormatName(left, a, 15);
  FormatName(right, b, 15);
  return left.compare(right);
}

void CLocaleService::FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) {
  if (value == kOverflowMarker) {
    text = u"#Overflow";
    return;
  }
  const std::string number = Printed(CurrencyToDouble(value));
  text.clear();
  if (!CLocaleNumberFormat::ForMoney(m_userLocale, style).Format(number, text))
    CLocaleNumberFormat::ForMoney(m_userLocale, nullptr).Format(number, text);
  if (style) CTrailingZeros::Apply(text, *style);
}

void CLocaleService::FormatAmount(std::u16string& text, double value, CAmountStyle* style) {
  if (std::fabs(value) > 1e15) {
    text = u"#Overflow";
    return;
  }
  const std::string number = Printed(value);
  text.clear();
  if (!CLocaleNumberFormat::ForAmount(m_userLocale, style).Format(number, text))
    CLocaleNumberFormat::ForAmount(m_userLocale, nullptr).Format(number, text);
  const int integerDigits = IntegerDigits(style);
  if (style && integerDigits < 1) CTrailingZeros::Apply(text, *style);
  if (integerDigits > 0) {
    Text decimal;
    if (style->members & CAmountStyle::M_DECIMAL_SEP) decimal = FixedTextView(style->decimalSep);
    else m_userLocale.LocaleInfo(decimal, 0x0E);
    text = PadInteger(text, decimal, integerDigits);
  }
}

EImgStgType CLocaleService::ParsePicture(const WCHAR* text, std::u16string& location) {
  return m_userLocale.ParsePicture(text, location);
}

// The system's locale is tried after the user's, unless it is the same one: a second try of the
// same parsers could only fail again, and a typed column parses every one of its values.
std::span<XLocaleInfo* const> CLocaleService::readingLocales() const {
  return {m_readingLocales, &m_systemLocale == &m_userLocale ? 1u : 2u};
}

bool CLocaleService::ParseAnyNumber(const WCHAR* text, double& value) {
  const Text trimmed = Trimmed(text);
  const WCHAR* input = trimmed.c_str();
  double number = 0;
  const std::span<XLocaleInfo* const> locales = readingLocales();
  std::optional<CReadingParsers> made[2];
  auto parsers = [&](size_t at) -> CReadingParsers& { return ReadingParsers(*locales[at], made[at]); };
  for (size_t at = 0; at < locales.size(); ++at) {
    CReadingParsers& read = parsers(at);
    bool done = CZTParser::Success(read.money.ParseAnyFmt(input, number));
    for (size_t other = 0; other < std::size(kOtherSymbols); ++other) {
      if (done || read.symbol == kOtherSymbols[other]) continue;
      done = CZTParser::Success(read.others[other].ParseAnyFmt(input, number));
    }
    if (done) return value = number, true;
  }
  for (int kind = 0; kind < 2; ++kind) {
    for (size_t at = 0; at < locales.size(); ++at) {
      CReadingParsers& read = parsers(at);
      CZTParser& parser = kind == 0 ? static_cast<CZTParser&>(read.percent) : read.amount;
      if (CZTParser::Success(parser.ParseAnyFmt(input, number))) return value = number, true;
    }
  }
  return false;
}

// Through the any-number fallback, as a currency value or the overflow marker.
bool CLocaleService::ParseAnyNumber(const WCHAR* text, CY& value) {
  double number = 0;
  if (!ParseAnyNumber(text, number)) return false;
  if (std::fabs(number) > kCurrencyLimit) return value = kOverflowMarker, true;
  return CurrencyFromDouble(number, value);
}

bool CLocaleService::ParseAmount(const WCHAR* text, double& value, CAmountStyle* style) {
  if (style) {
    CZTAmountParser parser;
    parser.Init(*style, m_userLocale);
    if (CZTParser::Success(parser.ParseAnyFmt(text, value))) return true;
  }
  return ParseAnyNumber(text, value);
}

bool CLocaleService::ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) {
  if (style) {
    CZTMoneyParser parser;
    parser.Init(*style, m_userLocale);
    if (CZTParser::Success(parser.ParseAnyFmt(text, value))) return true;
    for (XLocaleInfo* locale : readingLocales()) {
      parser.Init(style->currencySymbol, *locale);
      if (CZTParser::Success(parser.ParseAnyFmt(text, value))) return true;
    }
  }
  return ParseAnyNumber(text, value);
}

bool CLocaleService::ParsePercent(const WCHAR* text, CY& value) {
  Text s = text ? text : u"";
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  if (s.empty() || s.back() != u'%') return false;
  s.pop_back();
  return ParseAnyNumber(s.c_str(), value);
}

// A date alone; a text the conversion reads as the time of date 0 ("12 a") is no date.
bool CLocaleService::ParseDate(const WCHAR* text, double& date) {
  Text s = text ? text : u"";
  for (WCHAR& c : s)
    if (c == u'.') c = u'/';
  double parsed = 0;
  if (!m_userLocale.ParseDate(s.c_str(), parsed)) return false;
  parsed = std::trunc(parsed);
  if (parsed == 0.0) {
    const Text t = Trimmed(text);
    size_t digits = 0;
    while (digits < t.size() && IsDigit(t[digits])) ++digits;
    size_t end = digits;
    while (end < t.size() && t[end] == u' ') ++end;
    if (digits >= 1 && digits <= 2 && end + 1 == t.size() && (t[end] == u'A' || t[end] == u'a')) return false;
  }
  date = parsed;
  return true;
}

double CLocaleService::CurrentDate() { return CurrentOleDate(); }

void CLocaleService::QueryLocaleText(std::u16string& text) { text.clear(); }
