#include "charts/formats/LocaleCodes.h"

#include "vlx/XIFHolder.h"

namespace vlx::locale {

XLocaleInfo* Of(XIFHolder* holder) { return holder ? holder->getLocaleInfo() : nullptr; }

bool Text(XLocaleInfo* locale, LCTYPE code, std::u16string& text) {
  text.clear();
  return locale && locale->LocaleInfo(text, code) && !text.empty();
}

int Integer(XLocaleInfo* locale, LCTYPE code, int fallback) {
  std::u16string text;
  if (!Text(locale, code, text)) return fallback;
  size_t i = 0;
  const bool negative = text[0] == u'-';
  if (negative) ++i;
  long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i) value = value * 10 + (text[i] - u'0');
  return static_cast<int>(negative ? -value : value);
}

}  // namespace vlx::locale
