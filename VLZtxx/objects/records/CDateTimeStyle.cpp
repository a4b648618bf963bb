#include "VLZtxx/records/CDateTimeStyle.h"

#include "vlx/XLocaleInfo.h"

namespace {

struct CToken {
  std::u16string_view token;
  std::u16string_view picture;
};

// In the order they are replaced.
constexpr CToken kDateTokens[] = {{u"%B", u"MMMM"}, {u"%b", u"MMM"}, {u"%m", u"MM"}, {u"%#m", u"M"}, {u"%d", u"dd"},
                                  {u"%#d", u"d"},   {u"%Y", u"yyyy"}, {u"%y", u"yy"}, {u"%#y", u"y"}};
constexpr CToken kTimeTokens[] = {{u"%H", u"HH"}, {u"%#H", u"H"}, {u"%I", u"hh"}, {u"%#I", u"h"}, {u"%M", u"mm"},
                                  {u"%#M", u"m"}, {u"%S", u"ss"}, {u"%#S", u"s"}, {u"%p", u"tt"}};

template <size_t N>
std::u16string Replaced(std::u16string text, const CToken (&tokens)[N]) {
  for (const CToken& t : tokens)
    for (size_t at = text.find(t.token); at != std::u16string::npos; at = text.find(t.token, at + t.picture.size()))
      text.replace(at, t.token.size(), t.picture);
  return text;
}

}  // namespace

bool CDateTimeStyle::GetPictures(XLocaleInfo& locale, std::u16string& date, std::u16string& time,
                                 LCTYPE localeDate) const {
  const std::u16string pattern = dateTimeFormat.Tag() == XVariant::kText ? dateTimeFormat.GetText() : u"";
  const size_t lineFeed = pattern.find(u'\n');
  const std::u16string datePart = pattern.substr(0, lineFeed);
  const std::u16string timePart = lineFeed == std::u16string::npos ? u"" : pattern.substr(lineFeed + 1);
  const bool fromLocale = datePart.empty() || datePart == u"%x";
  if (fromLocale) locale.LocaleInfo(date, localeDate);
  else date = Replaced(datePart, kDateTokens);
  time.clear();
  if (timePart == u"%X") locale.LocaleInfo(time, LOCALE_STIMEFORMAT);
  else if (!timePart.empty()) time = Replaced(timePart, kTimeTokens);
  return fromLocale;
}

std::span<const vlx::CFieldRule<CDateTimeStyle>> CDateTimeStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDateTimeStyle> kFields[] = {
      Field1<&CDateTimeStyle::dateTimeFormat>(M_DATE_TIME_FORMAT),
  };
  return kFields;
}
