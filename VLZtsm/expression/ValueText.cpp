// Values as text: quoted for the expression language, plain for text conversions.
#include <charconv>
#include <cstdio>

#include "expression/ExprNodes.h"
#include "platform/OleDate.h"
#include "vlx/XLocaleInfo.h"

namespace expression {

namespace {

constexpr LCTYPE kLocaleDateOrder = 0x21;  // "0" month-day-year, "1" day-month-year, "2" year-month-day

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string decimal(long long value) { return ascii(std::to_string(value).c_str()); }

std::u16string quoteText(const WCHAR* text) {
  std::u16string out = u"\"";
  for (; *text; ++text) {
    if (*text == u'"' || *text == u'\\') out += u'\\';
    out += *text;
  }
  return out + u"\"";
}

// "$ " and the amount with two decimals, cut toward zero. The sign goes before the digits, so
// small negative amounts read as -0.01 rather than with zeros before the sign.
std::u16string quotedMoney(LONGLONG amount) {
  const unsigned long long magnitude = amount < 0 ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  digits.resize(digits.size() - 2);
  digits.insert(digits.size() - 2, 1, '.');
  return u"$ " + ascii(((amount < 0 ? "-" : "") + digits).c_str());
}

std::u16string number(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::u16string(buffer, result.ptr);
}

bool dayFirst(XLocaleInfo* locale) {
  std::u16string order;
  return locale && locale->LocaleInfo(order, kLocaleDateOrder) && order == u"1";
}

std::u16string dateText(double date, XLocaleInfo* locale) {
  COleDateParts p;
  if (!OleDateToParts(date, p)) return u"Invalid DateTime";
  char buffer[64];
  int length = dayFirst(locale) ? std::snprintf(buffer, sizeof buffer, "%02d.%02d.%d", p.day, p.month, p.year)
                                : std::snprintf(buffer, sizeof buffer, "%02d/%02d/%d", p.month, p.day, p.year);
  if (p.hour || p.minute || p.second) length += std::snprintf(buffer + length, sizeof buffer - length, " %02d:%02d", p.hour, p.minute);
  if (p.second) std::snprintf(buffer + length, sizeof buffer - length, ":%02d", p.second);
  return ascii(buffer);
}

}  // namespace

bool CExprConstNode::VarToString(const XVariant& value, std::u16string& text, XLocaleInfo* locale, bool quoted) {
  switch (value.Tag()) {
    case XVariant::kEmpty: text = u"{Nothing}"; return true;
    case XVariant::kObject: text = u"{Object}"; return false;
    case XVariant::kTwoLongs: text = decimal(value.GetFirstLong()); return false;
    case XVariant::kText: text = quoted ? quoteText(value.GetText()) : value.GetText(); return true;
    case XVariant::kByte: text = value.GetByte() ? u"TRUE" : u"FALSE"; return true;
    case XVariant::kLong: text = decimal(value.GetLong()); return true;
    case XVariant::kMoney:
      // Without a locale the plain text falls back to the language's form.
      if (quoted || !locale) {
        text = quotedMoney(value.GetMoney());
      } else {
        text.clear();
        locale->FormatMoney(text, value.GetMoney(), nullptr);
      }
      return true;
    case XVariant::kNumber: text = number(value.GetDouble()); return true;
    case XVariant::kDate: text = dateText(value.GetDouble(), locale); return true;
    default: return false;
  }
}

}  // namespace expression
