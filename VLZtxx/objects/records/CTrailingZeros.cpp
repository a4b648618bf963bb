#include "objects/records/CTrailingZeros.h"

#include <algorithm>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void CTrailingZeros::Apply(std::u16string& text, int16_t mode, std::u16string_view decimalSep) {
  if ((mode != kKeepOneDigit && mode != kStrip) || decimalSep.empty()) return;
  if (std::any_of(decimalSep.begin(), decimalSep.end(), IsDigit)) return;
  size_t first = std::find_if(text.begin(), text.end(), IsDigit) - text.begin();
  if (first == text.size()) return;
  // A number below one formatted without its leading zero starts at the separator.
  if (first >= decimalSep.size() && std::u16string_view(text).substr(first - decimalSep.size(), decimalSep.size()) == decimalSep)
    first -= decimalSep.size();
  const size_t last = text.size() - (std::find_if(text.rbegin(), text.rend(), IsDigit) - text.rbegin());
  std::u16string digits = text.substr(first, last - first);
  const size_t sep = digits.rfind(decimalSep);
  if (sep == std::u16string::npos) return;
  const size_t fraction = sep + decimalSep.size();
  size_t end = digits.size();
  while (end > fraction && digits[end - 1] == u'0') --end;
  if (mode == kKeepOneDigit && end == fraction && digits.size() > fraction) ++end;
  if (end == fraction) end = sep;  // no digit left after the separator: it goes too
  digits.resize(end);
  if (digits.empty()) digits = u"0";
  text.replace(first, last - first, digits);
}
