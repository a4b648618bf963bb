#include "orgdata/locale/CLocaleNumberFormat.h"

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "platform/FixedText.h"

namespace {

constexpr LCTYPE kDecimal = 0x0E, kThousand = 0x0F, kGrouping = 0x10, kDigits = 0x11, kLeadingZero = 0x12,
                 kCurrency = 0x14, kMoneyDecimal = 0x16, kMoneyThousand = 0x17, kMoneyGrouping = 0x18,
                 kMoneyDigits = 0x19, kPositiveMoneyOrder = 0x1B, kNegativeMoneyOrder = 0x1C, kNegativeSign = 0x51,
                 kNegativeNumber = 0x1010;

std::u16string Text(XLocaleInfo& locale, LCTYPE type, std::u16string fallback) {
  std::u16string text;
  return locale.LocaleInfo(text, type) ? text : fallback;
}

int Number(XLocaleInfo& locale, LCTYPE type, int fallback) {
  std::u16string text;
  if (!locale.LocaleInfo(text, type) || text.empty() || text[0] < u'0' || text[0] > u'9') return fallback;
  int value = 0;
  for (size_t i = 0; i < text.size() && i < 4 && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
  return value;
}

// The locale's grouping text ("3;0", "3;2;0") as the format's grouping number.
int Grouping(XLocaleInfo& locale, LCTYPE type) {
  std::u16string text;
  if (!locale.LocaleInfo(text, type) || text.empty()) return 3;
  if (text.rfind(u"3;2", 0) == 0) return 32;
  return text[0] >= u'0' && text[0] <= u'9' ? text[0] - u'0' : 3;
}

// The forms of a negative number, then of negative and positive money; "$" stands for the symbol,
// "-" for the sign and "1" for the number.
constexpr std::u16string_view kNegativeNumbers[] = {u"(1)", u"-1", u"- 1", u"1-", u"1 -"};
constexpr std::u16string_view kNegativeMoney[] = {u"($1)", u"-$1",  u"$-1",  u"$1-",  u"(1$)",  u"-1$",
                                                  u"1-$",  u"1$-",  u"-1 $", u"-$ 1", u"1 $-",  u"$ 1-",
                                                  u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};
constexpr std::u16string_view kPositiveMoney[] = {u"$1", u"1$", u"$ 1", u"1 $"};

template <size_t N>
bool InTable(int order, const std::u16string_view (&)[N]) {
  return order >= 0 && order < static_cast<int>(N);
}

// Digits rounded half away from zero to `digits` fraction digits.
void Round(std::string& whole, std::string& fraction, int digits) {
  const bool up = fraction.size() > static_cast<size_t>(digits) && fraction[digits] >= '5';
  fraction.resize(digits, '0');
  if (!up) return;
  std::string all = whole + fraction;
  size_t i = all.size();
  while (i > 0 && all[i - 1] == '9') all[--i] = '0';
  if (i == 0) all.insert(all.begin(), '1');
  else ++all[i - 1];
  whole = all.substr(0, all.size() - digits);
  fraction = all.substr(all.size() - digits);
}

}  // namespace

CLocaleNumberFormat CLocaleNumberFormat::ForAmount(XLocaleInfo& locale, const CAmountStyle* style) {
  CLocaleNumberFormat f;
  const LONG set = style ? style->members : 0;
  f.m_digits = set & CAmountStyle::M_NUM_DIGITS ? style->numDigits : Number(locale, kDigits, 2);
  f.m_leadingZero = set & CAmountStyle::M_NO_LEADING_ZERO ? style->noLeadingZero == 0 : Number(locale, kLeadingZero, 1) != 0;
  f.m_grouping = set & CAmountStyle::M_GROUPING ? style->grouping : Grouping(locale, kGrouping);
  f.m_decimal = set & CAmountStyle::M_DECIMAL_SEP ? std::u16string(FixedTextView(style->decimalSep)) : Text(locale, kDecimal, u".");
  f.m_thousand = set & CAmountStyle::M_THOUSAND_SEP ? std::u16string(FixedTextView(style->thousandSep)) : Text(locale, kThousand, u",");
  f.m_negativeSign = Text(locale, kNegativeSign, u"-");
  f.m_negativeOrder = set & CAmountStyle::M_NEGATIVE_ORDER ? style->negativeOrder : Number(locale, kNegativeNumber, 1);
  return f;
}

CLocaleNumberFormat CLocaleNumberFormat::ForMoney(XLocaleInfo& locale, const CMoneyStyle* style) {
  CLocaleNumberFormat f;
  const LONG set = style ? style->members : 0;
  f.m_money = true;
  f.m_digits = set & CMoneyStyle::M_NUM_DIGITS ? style->numDigits : Number(locale, kMoneyDigits, 2);
  f.m_leadingZero = set & CMoneyStyle::M_NO_LEADING_ZERO ? style->noLeadingZero == 0 : Number(locale, kLeadingZero, 1) != 0;
  f.m_grouping = set & CMoneyStyle::M_GROUPING ? style->grouping : Grouping(locale, kMoneyGrouping);
  f.m_decimal = set & CMoneyStyle::M_DECIMAL_SEP ? std::u16string(FixedTextView(style->decimalSep)) : Text(locale, kMoneyDecimal, u".");
  f.m_thousand = set & CMoneyStyle::M_THOUSAND_SEP ? std::u16string(FixedTextView(style->thousandSep)) : Text(locale, kMoneyThousand, u",");
  f.m_negativeSign = Text(locale, kNegativeSign, u"-");
  f.m_negativeOrder = set & CMoneyStyle::M_NEGATIVE_ORDER ? style->negativeOrder : Number(locale, kNegativeMoneyOrder, 0);
  f.m_positiveOrder = set & CMoneyStyle::M_POSITIVE_ORDER ? style->positiveOrder : Number(locale, kPositiveMoneyOrder, 0);
  f.m_symbol = set & CMoneyStyle::M_CURRENCY_SYMBOL ? std::u16string(FixedTextView(style->currencySymbol)) : Text(locale, kCurrency, u"$");
  return f;
}

bool CLocaleNumberFormat::Format(std::string_view number, std::u16string& text) const {
  const bool ordersValid = m_money ? InTable(m_negativeOrder, kNegativeMoney) && InTable(m_positiveOrder, kPositiveMoney)
                                   : InTable(m_negativeOrder, kNegativeNumbers);
  const bool groupingValid = (m_grouping >= 0 && m_grouping <= 9) || m_grouping == 32;
  if (!ordersValid || !groupingValid || m_digits < 0 || m_digits > 9 || m_decimal.size() > 3 || m_thousand.size() > 3)
    return false;
  const bool negative = !number.empty() && number[0] == '-';
  if (negative) number.remove_prefix(1);
  const size_t dot = number.find('.');
  std::string whole(number.substr(0, dot)), fraction(dot == std::string_view::npos ? "" : number.substr(dot + 1));
  if (whole.empty() && fraction.empty()) return false;
  for (const std::string* part : {&whole, &fraction})
    for (char c : *part)
      if (c < '0' || c > '9') return false;
  Round(whole, fraction, m_digits);
  whole.erase(0, whole.find_first_not_of('0'));
  std::u16string body = whole.empty() && (m_leadingZero || m_digits == 0) ? u"0" : Grouped(whole);
  if (m_digits > 0) body += m_decimal + std::u16string(fraction.begin(), fraction.end());
  const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  text = Signed(body, negative && !zero);
  return true;
}

std::u16string CLocaleNumberFormat::Grouped(std::string_view digits) const {
  std::u16string out(digits.begin(), digits.end());
  if (m_grouping == 0) return out;
  size_t group = m_grouping == 32 ? 3 : static_cast<size_t>(m_grouping);
  for (size_t end = out.size(); end > group;) {
    end -= group;
    out.insert(end, m_thousand);
    if (m_grouping == 32) group = 2;
  }
  return out;
}

std::u16string CLocaleNumberFormat::Signed(const std::u16string& body, bool negative) const {
  const std::u16string_view form = m_money ? (negative ? kNegativeMoney[m_negativeOrder] : kPositiveMoney[m_positiveOrder])
                                           : (negative ? kNegativeNumbers[m_negativeOrder] : std::u16string_view(u"1"));
  std::u16string out;
  for (char16_t c : form) {
    if (c == u'1') out += body;
    else if (c == u'$') out += m_symbol;
    else if (c == u'-') out += m_negativeSign;
    else out += c;
  }
  return out;
}
