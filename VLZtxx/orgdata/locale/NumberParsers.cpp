#include "VLZtxx/NumberParsers.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "platform/CodePage.h"

namespace {

constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
constexpr LCTYPE LOCALE_SCURRENCY = 0x14;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x16;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x17;
constexpr LCTYPE LOCALE_ICURRENCY = 0x1B;
constexpr LCTYPE LOCALE_INEGCURR = 0x1C;
constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x51;
constexpr LCTYPE LOCALE_INEGNUMBER = 0x1010;

constexpr double kCurrencyLimit = 922337203685477.6;

unsigned Length(const WCHAR* text) {
  unsigned n = 0;
  while (text && text[n]) ++n;
  return n;
}

// Copies at most `limit` characters and the terminator.
template <size_t N>
void CopyText(WCHAR (&target)[N], const WCHAR* source, size_t limit = N - 1) {
  size_t n = 0;
  for (; source && source[n] && n < limit && n < N - 1; ++n) target[n] = source[n];
  for (; n < N; ++n) target[n] = 0;
}

bool StartsWith(const WCHAR* text, unsigned length, const WCHAR* part, unsigned count) {
  if (count > length) return false;
  for (unsigned i = 0; i < count; ++i)
    if (text[i] != part[i]) return false;
  return true;
}

// 10 to a whole power, by repeated squaring.
double PowerOfTen(int exponent) {
  double result = 1.0, square = 10.0;
  for (unsigned n = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); n; n >>= 1, square *= square)
    if (n & 1) result *= square;
  return exponent < 0 ? 1.0 / result : result;
}

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// ---- CZTParser

int CZTParser::Parse(const char* text, double& value) {
  CString wide;
  return text ? Parse(MultiByteToCString(text, wide, CP_ACP), value) : Parse(static_cast<const WCHAR*>(nullptr), value);
}

int CZTParser::ParseAnyFmt(const char* text, double& value) {
  CString wide;
  return text ? ParseAnyFmt(MultiByteToCString(text, wide, CP_ACP), value)
              : ParseAnyFmt(static_cast<const WCHAR*>(nullptr), value);
}

void CZTParser::SetDecimal(const WCHAR* separator) {
  CopyText(m_separators.decimal, separator, 3);
  m_exponent = m_exponent && ExpSymbolIsValid(m_separators.decimal);
}

void CZTParser::SetThousand(const WCHAR* separator) {
  CopyText(m_separators.thousand, separator, 3);
  m_exponent = m_exponent && ExpSymbolIsValid(m_separators.thousand);
}

CString CZTParser::LocaleText(XLocaleInfo& locale, LCTYPE type) {
  std::u16string text;
  locale.LocaleInfo(text, type);
  return CString(text.c_str());
}

int CZTParser::LocaleNumber(XLocaleInfo& locale, LCTYPE type) {
  const std::u16string text = LocaleText(locale, type).str();
  return std::atoi(std::string(text.begin(), text.end()).c_str());
}

bool CZTParser::ExpSymbolIsValid(const WCHAR* text) {
  for (unsigned i = 0; text && text[i]; ++i)
    if (text[i] == u'E' || text[i] == u'e') return false;
  return true;
}

int CZTParser::ParseNumber(const WCHAR* text, unsigned length, double& value) const {
  return ParseNumber(text, length, m_separators, value, m_exponent);
}

int CZTParser::ParseNumber(const WCHAR* text, unsigned length, const CSeparators& separators, double& value,
                           bool exponent) {
  if (!text) return Invalid;
  int flags = Read | Integral;
  const unsigned decimalLength = Length(separators.decimal), thousandLength = Length(separators.thousand);
  auto separatorAt = [&](unsigned i, const WCHAR* separator, unsigned count) {
    return count > 0 && StartsWith(text + i, length - i, separator, count);
  };
  unsigned i = 0;
  while (i < length && text[i] == u'0') ++i;
  if (i == length) {
    value = 0.0;
    return flags;
  }
  uint64_t mantissa = 0;
  int scale = 0, allowed = 19;
  bool fraction = false;
  // The integer part; past 19 digits each further digit only scales the value.
  while (i < length && !fraction) {
    if (IsDigit(text[i])) {
      if (allowed > 0) {
        mantissa = mantissa * 10 + (text[i] - u'0');
        --allowed;
      } else {
        ++scale;
      }
      ++i;
    } else if (separatorAt(i, separators.thousand, thousandLength)) {
      i += thousandLength;
      flags |= Thousands;
    } else if (separatorAt(i, separators.decimal, decimalLength)) {
      i += decimalLength;
      fraction = true;
    } else {
      return Invalid;
    }
  }
  if (!fraction) {
    value = static_cast<double>(mantissa) * PowerOfTen(scale);
    return flags;
  }
  if (mantissa == 0) {
    for (; i < length && text[i] == u'0'; ++i) --scale;
    if (i == length) {
      value = 0.0;
      return flags;
    }
  }
  // An exponent: "E" and a sign, read after the separator.
  unsigned end = length;
  double power = 0;
  if (exponent) {
    int at = -1;
    for (unsigned j = i; j < length; ++j) {
      if (text[j] == u'E' || text[j] == u'e') {
        if (at >= 0) return Invalid;
        at = static_cast<int>(j);
      } else if (at >= 0 && (text[j] == u'+' || text[j] == u'-')) {
        if (Failure(ParseNumber(text + j + 1, length - j - 1, separators, power, true))) return Invalid;
        if (text[j] == u'-') power = -power;
        end = static_cast<unsigned>(at);
        break;
      }
    }
  }
  for (; i < end; ++i) {
    if (!IsDigit(text[i])) return Invalid;
    if (allowed == 0) continue;  // beyond the significant digits: dropped
    if (text[i] > u'0') flags &= ~Integral;
    mantissa = mantissa * 10 + (text[i] - u'0');
    --scale;
    --allowed;
  }
  double number = 0;
  if (scale >= 0) {
    number = static_cast<double>(mantissa) * PowerOfTen(scale);
  } else {
    for (; mantissa > (uint64_t{1} << 52) && scale < 0; ++scale) mantissa /= 10;
    number = static_cast<double>(mantissa) / PowerOfTen(-scale);
  }
  value = power == 0 ? number : number * std::pow(10.0, power);
  return flags;
}

bool CZTParser::CheckPattern(const WCHAR*& text, unsigned& length, const CSearchPattern& pattern) {
  if (!text || !pattern.text || length < pattern.prefix + pattern.suffix) return false;
  if (!StartsWith(text, length, pattern.text, pattern.prefix)) return false;
  if (!StartsWith(text + length - pattern.suffix, pattern.suffix, pattern.text + pattern.prefix, pattern.suffix)) return false;
  text += pattern.prefix;
  length -= pattern.prefix + pattern.suffix;
  if (pattern.spaceRule == 1 && length > 0 && text[0] == u' ') ++text, --length;
  if (pattern.spaceRule == 2 && length > 0 && text[length - 1] == u' ') --length;
  return true;
}

// ---- CZTAmountParser

const WCHAR CZTAmountParser::ms_parenthesis[3] = u"()";

CZTAmountParser::CZTAmountParser() { BuildPatterns(); }

CZTAmountParser::CZTAmountParser(const CZTAmountParser& other) { *this = other; }

// The patterns point into this parser's own sign, so they are built again, not copied.
CZTAmountParser& CZTAmountParser::operator=(const CZTAmountParser& other) {
  m_separators = other.m_separators;
  m_exponent = other.m_exponent;
  CopyText(m_negativeSign, other.m_negativeSign);
  m_pattern = other.m_pattern;
  m_initialised = other.m_initialised;
  BuildPatterns();
  return *this;
}

void CZTAmountParser::Init(XLocaleInfo& locale) { Init(LocaleText(locale, LOCALE_SNEGATIVESIGN), locale); }

void CZTAmountParser::Init(const WCHAR* negativeSign, XLocaleInfo& locale) {
  SetDecimal(LocaleText(locale, LOCALE_SDECIMAL));
  SetThousand(LocaleText(locale, LOCALE_STHOUSAND));
  Configure(negativeSign, LocaleNumber(locale, LOCALE_INEGNUMBER));
}

void CZTAmountParser::Init(const CAmountStyle& style, XLocaleInfo& locale) {
  const LONG set = style.members;
  SetDecimal(set & CAmountStyle::M_DECIMAL_SEP ? CString(style.decimalSep) : LocaleText(locale, LOCALE_SDECIMAL));
  SetThousand(set & CAmountStyle::M_THOUSAND_SEP ? CString(style.thousandSep) : LocaleText(locale, LOCALE_STHOUSAND));
  Configure(u"-", set & CAmountStyle::M_NEGATIVE_ORDER ? style.negativeOrder : LocaleNumber(locale, LOCALE_INEGNUMBER));
}

void CZTAmountParser::Configure(const WCHAR* negativeSign, int negativeOrder) {
  CopyText(m_negativeSign, negativeSign, 4);
  m_pattern = negativeOrder == 1 || negativeOrder == 2 ? 1 : negativeOrder == 3 || negativeOrder == 4 ? 2 : 0;
  BuildPatterns();
  m_initialised = true;
}

void CZTAmountParser::BuildPatterns() {
  const unsigned sign = Length(m_negativeSign);
  m_patterns[0] = {ms_parenthesis, 1, 1, 0};
  m_patterns[1] = {m_negativeSign, sign, 0, 1};
  m_patterns[2] = {m_negativeSign, 0, sign, 2};
}

int CZTAmountParser::ParseWith(const WCHAR* text, double& value, int first, int last) const {
  if (!m_initialised) return NotInitialised;
  if (!text) return Invalid;
  unsigned length = Length(text);
  bool negative = false;
  for (int p = first; p <= last && !negative; ++p) negative = CheckPattern(text, length, m_patterns[p]);
  double number = 0;
  const int code = ParseNumber(text, length, number);
  if (Success(code)) value = negative ? -number : number;
  return code;
}

int CZTAmountParser::Parse(const WCHAR* text, double& value) { return ParseWith(text, value, m_pattern, m_pattern); }

int CZTAmountParser::ParseAnyFmt(const WCHAR* text, double& value) { return ParseWith(text, value, 0, 2); }

// ---- CZTBaseMoneyParser

CZTBaseMoneyParser::CZTBaseMoneyParser(const CZTBaseMoneyParser& other) : CZTParser(other) { *this = other; }

// The patterns point into this parser's own pattern text, so they are built again, not copied.
CZTBaseMoneyParser& CZTBaseMoneyParser::operator=(const CZTBaseMoneyParser& other) {
  m_separators = other.m_separators;
  m_exponent = other.m_exponent;
  CopyText(m_symbol, other.m_symbol);
  CopyText(m_negativeSign, other.m_negativeSign);
  m_negativePattern = other.m_negativePattern;
  m_positivePattern = other.m_positivePattern;
  m_initialised = other.m_initialised;
  BuildPatterns();
  return *this;
}

void CZTBaseMoneyParser::Configure(const WCHAR* symbol, const WCHAR* negativeSign, int negativeOrder, int positiveOrder) {
  static const int kNegativePatterns[16] = {0, 2, 7, 8, 1, 3, 4, 9, 3, 2, 9, 8, 5, 6, 0, 1};
  CopyText(m_symbol, symbol, 5);
  CopyText(m_negativeSign, negativeSign, 4);
  m_negativePattern = negativeOrder >= 0 && negativeOrder < 16 ? kNegativePatterns[negativeOrder] : 0;
  m_positivePattern = positiveOrder == 1 || positiveOrder == 3 ? 0 : 1;
  BuildPatterns();
  m_initialised = true;
}

// One text "(" S ")" N S " " N " " S N that every form points into.
void CZTBaseMoneyParser::BuildPatterns() {
  const std::u16string s = m_symbol, n = m_negativeSign;
  CopyText(m_patternText, (u"(" + s + u")" + n + s + u" " + n + u" " + s + n).c_str());
  const unsigned S = static_cast<unsigned>(s.size()), N = static_cast<unsigned>(n.size());
  const WCHAR* t = m_patternText;
  const WCHAR* negativeSymbol = t + 2 + S;      // N S
  const WCHAR* spacedNegative = t + 2 + S + N;  // S " " N
  const WCHAR* negativeSpaced = t + 3 + 2 * S + N;  // N " " S
  const WCHAR* symbolNegative = t + 4 + 2 * S + 2 * N;  // S N
  m_negative[0] = {t, 1 + S, 1, 1};
  m_negative[1] = {t, 1, S + 1, 2};
  m_negative[2] = {negativeSymbol, N + S, 0, 1};
  m_negative[3] = {negativeSymbol, N, S, 2};
  m_negative[4] = {negativeSymbol, 0, N + S, 0};
  m_negative[5] = {spacedNegative, S + 1 + N, 0, 0};
  m_negative[6] = {negativeSpaced, 0, N + 1 + S, 0};
  m_negative[7] = {symbolNegative, S + N, 0, 0};
  m_negative[8] = {symbolNegative, S, N, 1};
  m_negative[9] = {symbolNegative, 0, S + N, 2};
  m_positive[0] = {t + 1, 0, S, 2};
  m_positive[1] = {t + 1, S, 0, 1};
}

bool CZTBaseMoneyParser::IsMoneyBefore(int pattern, bool negative) {
  if (!negative) return pattern == 1;
  return pattern == 0 || pattern == 2 || pattern == 5 || pattern == 7 || pattern == 8;
}

int CZTBaseMoneyParser::Finish(int code, double number, bool negative, int pattern, double& value) const {
  if (Failure(code)) return code;
  value = negative ? -number : number;
  return IsMoneyBefore(pattern, negative) ? code | SymbolBefore : code;
}

int CZTBaseMoneyParser::Parse(const WCHAR* text, double& value) {
  if (!m_initialised) return NotInitialised;
  if (!text) return Invalid;
  unsigned length = Length(text);
  const bool negative = CheckPattern(text, length, m_negative[m_negativePattern]);
  if (!negative && !CheckPattern(text, length, m_positive[m_positivePattern])) return Invalid;
  double number = 0;
  const int code = ParseNumber(text, length, number);
  return Finish(code, number, negative, negative ? m_negativePattern : m_positivePattern, value);
}

int CZTBaseMoneyParser::ParseAnyFmt(const WCHAR* text, double& value) {
  if (!m_initialised) return NotInitialised;
  if (!text) return Invalid;
  const unsigned full = Length(text);
  for (int p = 0; p < 12; ++p) {
    const bool negative = p < 10;
    const WCHAR* rest = text;
    unsigned length = full;
    if (!CheckPattern(rest, length, negative ? m_negative[p] : m_positive[p - 10])) continue;
    double number = 0;
    const int code = ParseNumber(rest, length, number);
    return Finish(code, number, negative, negative ? p : p - 10, value);
  }
  return Invalid;
}

// ---- CZTMoneyParser

void CZTMoneyParser::Init(XLocaleInfo& locale) { Init(LocaleText(locale, LOCALE_SCURRENCY), locale); }

void CZTMoneyParser::Init(const WCHAR* symbol, XLocaleInfo& locale) {
  SetDecimal(LocaleText(locale, LOCALE_SMONDECIMALSEP));
  SetThousand(LocaleText(locale, LOCALE_SMONTHOUSANDSEP));
  CopyText(m_moneySymbol, symbol, 5);
  Configure(m_moneySymbol, LocaleText(locale, LOCALE_SNEGATIVESIGN), LocaleNumber(locale, LOCALE_INEGCURR),
            LocaleNumber(locale, LOCALE_ICURRENCY));
}

void CZTMoneyParser::Init(const CMoneyStyle& style, XLocaleInfo& locale) {
  const LONG set = style.members;
  SetDecimal(set & CMoneyStyle::M_DECIMAL_SEP ? CString(style.decimalSep) : LocaleText(locale, LOCALE_SMONDECIMALSEP));
  SetThousand(set & CMoneyStyle::M_THOUSAND_SEP ? CString(style.thousandSep) : LocaleText(locale, LOCALE_SMONTHOUSANDSEP));
  CopyText(m_moneySymbol, set & CMoneyStyle::M_CURRENCY_SYMBOL ? CString(style.currencySymbol) : LocaleText(locale, LOCALE_SCURRENCY), 5);
  const int negative = set & CMoneyStyle::M_NEGATIVE_ORDER ? style.negativeOrder : LocaleNumber(locale, LOCALE_INEGCURR);
  const int positive = set & CMoneyStyle::M_POSITIVE_ORDER ? style.positiveOrder : LocaleNumber(locale, LOCALE_ICURRENCY);
  Configure(m_moneySymbol, u"-", negative, positive);
}

int CZTMoneyParser::InRange(int code, double value) {
  return Success(code) && std::fabs(value) > kCurrencyLimit ? OutOfRange : code;
}

int CZTMoneyParser::Parse(const WCHAR* text, double& value) {
  double number = 0;
  const int code = InRange(CZTBaseMoneyParser::Parse(text, number), number);
  if (Success(code)) value = number;
  return code;
}

int CZTMoneyParser::ParseAnyFmt(const WCHAR* text, double& value) {
  double number = 0;
  const int code = InRange(CZTBaseMoneyParser::ParseAnyFmt(text, number), number);
  if (Success(code)) value = number;
  return code;
}

// The limit itself scales to just beyond the 64-bit range, so the scaled value is checked too.
int CZTMoneyParser::ToCurrency(int code, double number, CY& value) {
  if (Failure(code)) return code;
  const double scaled = std::trunc(number * 10000.0);
  if (!(std::fabs(scaled) < 9223372036854775807.0)) return OutOfRange;
  value = static_cast<CY>(scaled);
  return code;
}

int CZTMoneyParser::Parse(const WCHAR* text, CY& value) {
  double number = 0;
  return ToCurrency(Parse(text, number), number, value);
}

int CZTMoneyParser::ParseAnyFmt(const WCHAR* text, CY& value) {
  double number = 0;
  return ToCurrency(ParseAnyFmt(text, number), number, value);
}

int CZTMoneyParser::Parse(const char* text, CY& value) {
  CString wide;
  return Parse(text ? MultiByteToCString(text, wide, CP_ACP) : nullptr, value);
}

int CZTMoneyParser::ParseAnyFmt(const char* text, CY& value) {
  CString wide;
  return ParseAnyFmt(text ? MultiByteToCString(text, wide, CP_ACP) : nullptr, value);
}

// ---- CZTPercentParser

void CZTPercentParser::Init(XLocaleInfo& locale) {
  SetDecimal(LocaleText(locale, LOCALE_SDECIMAL));
  SetThousand(LocaleText(locale, LOCALE_STHOUSAND));
  Configure(u"%", LocaleText(locale, LOCALE_SNEGATIVESIGN), LocaleNumber(locale, LOCALE_INEGCURR),
            LocaleNumber(locale, LOCALE_ICURRENCY));
}
