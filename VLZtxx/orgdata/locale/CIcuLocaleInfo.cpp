#include "VLZtxx/CIcuLocaleInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/Currency.h"
#include "platform/OleDate.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kOleEpochOffset = 25569.0;  // days from 1899-12-30 to 1970-01-01

icu::UnicodeString Unicode(const WCHAR* text) { return icu::UnicodeString(text ? text : u""); }
std::u16string Text(const icu::UnicodeString& text) { return std::u16string(text.getBuffer(), static_cast<size_t>(text.length())); }

// Parses the whole text (outer blanks aside); false when anything is left over.
bool ParseWhole(const icu::NumberFormat* format, const WCHAR* text, double& value) {
  if (!format || !text) return false;
  icu::UnicodeString input = Unicode(text);
  input.trim();
  if (input.isEmpty()) return false;
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(input, result, position);
  UErrorCode status = U_ZERO_ERROR;
  value = result.getDouble(status);
  return position.getIndex() == input.length() && U_SUCCESS(status) && std::isfinite(value);
}

// An ICU date pattern as the Windows picture that means the same: "a" is "tt", weekdays are "ddd"
// or "dddd", a single "y" the full year; the other letters agree.
std::u16string Picture(const icu::UnicodeString& pattern) {
  const std::u16string text = Text(pattern);
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    size_t n = 1;
    while (i + n < text.size() && text[i + n] == c) ++n;
    if (c == u'\'') {
      const size_t end = text.find(u'\'', i + 1);
      n = (end == std::u16string::npos ? text.size() : end + 1) - i;
      out += text.substr(i, n);
    } else if (c == u'a') {
      out += u"tt";
    } else if (c == u'E' || c == u'c') {
      out += n >= 4 ? u"dddd" : u"ddd";
    } else if (c == u'L') {
      out.append(n, u'M');
    } else if (c == u'y') {
      out += n == 2 ? u"yy" : u"yyyy";
    } else {
      out.append(n, c);
    }
    i += n;
  }
  return out;
}

// The order of day, month and year in a picture that writes each once as a number ("dMy"); empty
// for any other picture.
std::u16string NumericOrder(const std::u16string& picture) {
  std::u16string order;
  for (size_t i = 0; i < picture.size();) {
    const char16_t c = picture[i];
    size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    if (c == u'\'') return std::u16string();
    if (c == u'd' || c == u'M' || c == u'y') {
      if (order.find(c) != std::u16string::npos || (c != u'y' && n > 2)) return std::u16string();
      order += c;
    }
    i += n;
  }
  return order.size() == 3 ? order : std::u16string();
}

// The runs of digits of a text.
std::vector<int> DigitRuns(const icu::UnicodeString& text) {
  std::vector<int> runs;
  bool inRun = false;
  for (int32_t i = 0; i < text.length(); ++i) {
    const char16_t c = text.charAt(i);
    if (c >= u'0' && c <= u'9') {
      if (!inRun) runs.push_back(0);
      inRun = true;
      runs.back() = std::min(runs.back() * 10 + (c - u'0'), 1000000);
    } else {
      inRun = false;
    }
  }
  return runs;
}

// The date order, leading-zero and separator values of a short-date picture.
std::u16string DateOrderValue(const std::u16string& picture, LCTYPE type) {
  const size_t first = picture.find_first_of(u"dMy");
  if (first == std::u16string::npos) return std::u16string();
  switch (type) {
    case 0x21: return picture[first] == u'd' ? u"1" : picture[first] == u'y' ? u"2" : u"0";
    case 0x26: return picture.find(u"dd") != std::u16string::npos ? u"1" : u"0";
    case 0x27: return picture.find(u"MM") != std::u16string::npos ? u"1" : u"0";
    default: {
      const size_t start = picture.find_first_not_of(picture[first], first);
      const size_t end = picture.find_first_of(u"dMy", start);
      return start == std::u16string::npos ? std::u16string() : picture.substr(start, end - start);
    }
  }
}

// The separator between the hours and the minutes of a time picture.
std::u16string TimeSeparator(const std::u16string& picture) {
  const size_t hours = picture.find_first_of(u"hH");
  if (hours == std::u16string::npos) return std::u16string();
  const size_t start = picture.find_first_not_of(picture[hours], hours);
  const size_t end = picture.find(u'm', start);
  return start == std::u16string::npos || end == std::u16string::npos ? std::u16string() : picture.substr(start, end - start);
}

// The Windows order number of the form in which the format shows -1 (or 1), found among the
// order's forms written with "$" for the currency symbol; -1 when the form is none of them.
int FormOrder(const icu::NumberFormat* format, const icu::DecimalFormatSymbols& symbols, double value,
              std::initializer_list<std::u16string_view> forms) {
  std::unique_ptr<icu::NumberFormat> plain(format->clone());
  plain->setMinimumFractionDigits(0);
  plain->setMaximumFractionDigits(0);
  icu::UnicodeString out;
  plain->format(value, out);
  out.findAndReplace(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol), u"$");
  out.findAndReplace(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol), u"-");
  out.findAndReplace(u"\u00a0", u" ").findAndReplace(u"\u202f", u" ");
  const std::u16string form = Text(out);
  int order = 0;
  for (std::u16string_view candidate : forms) {
    if (candidate == form) return order;
    ++order;
  }
  return -1;
}

}  // namespace

// The formatters of the locale; each may be missing when ICU has no data for it.
struct CIcuLocaleInfo::Formats {
  icu::Locale locale;
  std::unique_ptr<icu::NumberFormat> amount, money, percent;
  std::unique_ptr<icu::DateFormat> shortDate;
  std::u16string shortDatePicture, longDatePicture, timePicture;
  std::u16string shortDateOrder;  // "dMy" and the like; empty unless all three are numbers
  DateNames names;
  std::unique_ptr<icu::Collator> collator;

  explicit Formats(const std::string& name) : locale(icu::Locale::createCanonical(name.c_str())) {
    UErrorCode status = U_ZERO_ERROR;
    amount.reset(icu::NumberFormat::createInstance(locale, status));
    if (amount) amount->setMinimumFractionDigits(2), amount->setMaximumFractionDigits(2);
    status = U_ZERO_ERROR;
    money.reset(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (money) money->setLenient(true);  // typed money has a plain space where the locale has another
    status = U_ZERO_ERROR;
    percent.reset(icu::NumberFormat::createPercentInstance(locale, status));
    if (percent) percent->setMaximumFractionDigits(4);
    shortDate.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    if (shortDate) shortDate->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(shortDate.get())) shortDatePicture = Picture(simple->toPattern(pattern));
    shortDateOrder = NumericOrder(shortDatePicture);
    // The full form is the one that names the weekday, as the long date does.
    std::unique_ptr<icu::DateFormat> longDate(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(longDate.get())) longDatePicture = Picture(simple->toPattern(pattern.remove()));
    std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(time.get())) timePicture = Picture(simple->toPattern(pattern.remove()));
    FillNames();
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) collator.reset();
  }

  // Names that ICU lacks keep the fixed service's.
  void FillNames() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return;
    using Symbols = icu::DateFormatSymbols;
    auto fill = [](std::u16string* target, const icu::UnicodeString* source, int32_t count, int32_t first, int32_t wanted) {
      for (int32_t i = 0; i < wanted && first + i < count; ++i) target[i] = Text(source[first + i]);
    };
    int32_t count = 0;
    const icu::UnicodeString* list = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
    fill(names.months, list, count, 0, 12);
    list = symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    fill(names.shortMonths, list, count, 0, 12);
    list = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);  // index 0 is unused
    fill(names.days, list, count, 1, 7);
    list = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    fill(names.shortDays, list, count, 1, 7);
    list = symbols.getAmPmStrings(count);
    fill(&names.am, list, count, 0, 1);
    fill(&names.pm, list, count, 1, 1);
  }
};

CIcuLocaleInfo::CIcuLocaleInfo(const std::string& name) : m_formats(std::make_unique<Formats>(name)) {
  const DateNames& fixed = CFixedLocaleInfo::GetDateNames();
  DateNames& names = m_formats->names;
  for (int i = 0; i < 12; ++i) {
    if (names.months[i].empty()) names.months[i] = fixed.months[i];
    if (names.shortMonths[i].empty()) names.shortMonths[i] = fixed.shortMonths[i];
  }
  for (int i = 0; i < 7; ++i) {
    if (names.days[i].empty()) names.days[i] = fixed.days[i];
    if (names.shortDays[i].empty()) names.shortDays[i] = fixed.shortDays[i];
  }
  if (names.am.empty()) names.am = fixed.am;
  if (names.pm.empty()) names.pm = fixed.pm;
}

CIcuLocaleInfo::~CIcuLocaleInfo() = default;

const CFixedLocaleInfo::DateNames& CIcuLocaleInfo::GetDateNames() { return m_formats->names; }

// Separators (the list separator among them), signs, the currency symbol, the number and currency orders and the date pictures
// are the locale's; other entries are the fixed service's.
bool CIcuLocaleInfo::LocaleInfo(std::u16string& text, LCTYPE type) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(m_formats->locale, status);
  if (U_FAILURE(status)) return CFixedLocaleInfo::LocaleInfo(text, type);
  using Symbols = icu::DecimalFormatSymbols;
  const Formats& f = *m_formats;
  int order = -1;
  switch (type) {
    case 0x0E: text = Text(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)); break;
    case 0x0F: text = Text(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol)); break;
    // The list separator: where a comma is the decimal point, a semicolon, as the system gives it.
    case 0x0C:
      text = Text(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)) == u"," ? u";" : u",";
      break;
    case 0x14: text = Text(symbols.getSymbol(Symbols::kCurrencySymbol)); break;
    case 0x16: text = Text(symbols.getSymbol(Symbols::kMonetarySeparatorSymbol)); break;
    case 0x17: text = Text(symbols.getSymbol(Symbols::kMonetaryGroupingSeparatorSymbol)); break;
    case 0x51: text = Text(symbols.getSymbol(Symbols::kMinusSignSymbol)); break;
    case LOCALE_SSHORTDATE: text = f.shortDatePicture; break;
    case LOCALE_STIMEFORMAT: text = f.timePicture; break;
    case 0x20: text = f.longDatePicture; break;
    case 0x1E: text = TimeSeparator(f.timePicture); break;
    case 0x1D: case 0x21: case 0x26: case 0x27: text = DateOrderValue(f.shortDatePicture, type); break;
    case 0x1010:
      if (f.amount) order = FormOrder(f.amount.get(), symbols, -1, {u"(1)", u"-1", u"- 1", u"1-", u"1 -"});
      break;
    case 0x1B:
      if (f.money) order = FormOrder(f.money.get(), symbols, 1, {u"$1", u"1$", u"$ 1", u"1 $"});
      break;
    case 0x1C:
      if (f.money)
        order = FormOrder(f.money.get(), symbols, -1,
                          {u"($1)", u"-$1", u"$-1", u"$1-", u"(1$)", u"-1$", u"1-$", u"1$-", u"-1 $", u"-$ 1",
                           u"1 $-", u"$ 1-", u"$ -1", u"1- $", u"($ 1)", u"(1 $)"});
      break;
    default: return CFixedLocaleInfo::LocaleInfo(text, type);
  }
  if (type == 0x1010 || type == 0x1B || type == 0x1C) {
    if (order < 0) return CFixedLocaleInfo::LocaleInfo(text, type);
    text = Text(icu::UnicodeString(std::to_string(order).c_str()));
  }
  return !text.empty() || CFixedLocaleInfo::LocaleInfo(text, type);
}

void CIcuLocaleInfo::FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) {
  if (!m_formats->money) return CFixedLocaleInfo::FormatMoney(text, value, style);
  icu::UnicodeString out;
  m_formats->money->format(CurrencyToDouble(value), out);
  text = Text(out);
}

void CIcuLocaleInfo::FormatAmount(std::u16string& text, double value, CAmountStyle* style) {
  if (!m_formats->amount || !std::isfinite(value)) return CFixedLocaleInfo::FormatAmount(text, value, style);
  icu::UnicodeString out;
  m_formats->amount->format(value, out);
  text = Text(out);
}

int CIcuLocaleInfo::CompareNames(const WCHAR* a, const WCHAR* b) {
  if (!m_formats->collator) return CFixedLocaleInfo::CompareNames(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = m_formats->collator->compare(Unicode(a), Unicode(b), status);
  return U_FAILURE(status) ? CFixedLocaleInfo::CompareNames(a, b) : static_cast<int>(result);
}

bool CIcuLocaleInfo::ParsePercent(const WCHAR* text, CY& value) {
  double fraction = 0;
  return ParseWhole(m_formats->percent.get(), text, fraction) && CurrencyFromDouble(fraction * 100.0, value);
}

bool CIcuLocaleInfo::ParseAmount(const WCHAR* text, double& value, CAmountStyle*) {
  return ParseWhole(m_formats->amount.get(), text, value);
}

// Money reads with or without the locale's currency symbol.
bool CIcuLocaleInfo::ParseMoney(const WCHAR* text, CY& value, CMoneyStyle*) {
  double amount = 0;
  const bool parsed = ParseWhole(m_formats->money.get(), text, amount) || ParseWhole(m_formats->amount.get(), text, amount);
  return parsed && CurrencyFromDouble(amount, value);
}

bool CIcuLocaleInfo::ParseDate(const WCHAR* text, double& date) {
  if (ParseIsoDate(text, date)) return true;
  if (!m_formats->shortDate || !text) return false;
  icu::UnicodeString input = Unicode(text);
  input.trim();
  icu::ParsePosition position(0);
  const UDate parsed = m_formats->shortDate->parse(input, position);
  if (position.getIndex() != input.length() || input.isEmpty()) return false;
  const double result = parsed / kMsPerDay + kOleEpochOffset;
  // The reading is lenient about digits and separators, and so about calendar fields too: the
  // day and month the text names must be those of the date, else "31.02." would be 2 March.
  const std::u16string& order = m_formats->shortDateOrder;
  const std::vector<int> runs = DigitRuns(input);
  COleDateParts parts;
  if (!order.empty() && runs.size() == 3 &&
      (!OleDateToParts(result, parts) || runs[order.find(u'd')] != parts.day || runs[order.find(u'M')] != parts.month))
    return false;
  date = result;
  return true;
}

void CIcuLocaleInfo::QueryLocaleText(std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string tag = m_formats->locale.toLanguageTag<std::string>(status);
  text = std::u16string(tag.begin(), tag.end());
}
