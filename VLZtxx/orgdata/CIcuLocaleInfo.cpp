#include "VLZtxx/CIcuLocaleInfo.h"

#include <cmath>

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/Currency.h"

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

}  // namespace

// The formatters of the locale; each may be missing when ICU has no data for it.
struct CIcuLocaleInfo::Formats {
  icu::Locale locale;
  std::unique_ptr<icu::NumberFormat> amount, money, percent;
  std::unique_ptr<icu::DateFormat> shortDate;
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
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) collator.reset();
  }
};

CIcuLocaleInfo::CIcuLocaleInfo(const std::string& name) : m_formats(std::make_unique<Formats>(name)) {}

CIcuLocaleInfo::~CIcuLocaleInfo() = default;

// The separators and the currency symbol are the locale's; other entries are the fixed service's.
bool CIcuLocaleInfo::LocaleInfo(std::u16string& text, LCTYPE type) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(m_formats->locale, status);
  using Symbol = icu::DecimalFormatSymbols::ENumberFormatSymbol;
  const Symbol symbol = type == 0x0E ? icu::DecimalFormatSymbols::kDecimalSeparatorSymbol
                        : type == 0x0F ? icu::DecimalFormatSymbols::kGroupingSeparatorSymbol
                        : type == 0x14 ? icu::DecimalFormatSymbols::kCurrencySymbol
                                       : icu::DecimalFormatSymbols::kFormatSymbolCount;
  if (U_FAILURE(status) || symbol == icu::DecimalFormatSymbols::kFormatSymbolCount) return CFixedLocaleInfo::LocaleInfo(text, type);
  text = Text(symbols.getSymbol(symbol));
  return !text.empty();
}

// An empty pattern or "%x" is the locale's short date; other patterns keep their fixed meaning.
void CIcuLocaleInfo::FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing* drawing) {
  const bool localDate = !format || !format[0] || std::u16string_view(format) == u"%x";
  if (!localDate || !m_formats->shortDate || !std::isfinite(date)) return CFixedLocaleInfo::FormatDate(text, date, format, drawing);
  icu::UnicodeString out;
  m_formats->shortDate->format((date - kOleEpochOffset) * kMsPerDay, out);
  text = Text(out);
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
  if (!m_formats->shortDate || !text) return false;
  icu::UnicodeString input = Unicode(text);
  input.trim();
  icu::ParsePosition position(0);
  const UDate parsed = m_formats->shortDate->parse(input, position);
  if (position.getIndex() != input.length() || input.isEmpty()) return false;
  date = parsed / kMsPerDay + kOleEpochOffset;
  return true;
}

void CIcuLocaleInfo::QueryLocaleText(std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string tag = m_formats->locale.toLanguageTag<std::string>(status);
  text = std::u16string(tag.begin(), tag.end());
}
