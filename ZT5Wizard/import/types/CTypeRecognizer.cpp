#include "ZT5Wizard/CTypeRecognizer.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

constexpr std::u16string_view kLinkPrefixes[] = {u"gopher:", u"ymsgr:", u"http:", u"file:", u"www", u"msn", u"ftp:", u"zentara:"};
constexpr std::u16string_view kLink3Prefixes[] = {u"<link>:", u"<e-mail>:", u"<connect>:"};
constexpr std::u16string_view kPictureEndings[] = {u".jpg", u".bmp", u".dib", u".wmf", u".emf", u".gif", u".png"};
constexpr int kAccepted = CZTParser::Read | CZTParser::SymbolBefore | CZTParser::Thousands | CZTParser::Integral;

CString Lower(const CString& text) {
  CString lower = text;
  return lower.MakeLower();
}

bool IsDigit(WCHAR ch) { return ch >= u'0' && ch <= u'9'; }

// Steps 2 and 3 of the link test: a known prefix, or the ending of a project or viewer file.
bool LooksLikeLink(std::u16string_view text) {
  for (std::u16string_view prefix : kLinkPrefixes)
    if (text.starts_with(prefix)) return true;
  return text.ends_with(u".ztx") || text.ends_with(u".gv");
}

}  // namespace

CTypeRecognizer::CTypeRecognizer(XLocaleInfo& userLocale, XLocaleInfo& systemLocale) : m_userLocale(&userLocale), m_systemLocale(&systemLocale) {
  std::u16string shortDate;
  if (userLocale.LocaleInfo(shortDate, LOCALE_SSHORTDATE) && !shortDate.empty()) m_dateOrder = shortDate[0];
  XLocaleInfo* locales[] = {&userLocale, &systemLocale};
  for (int which = 0; which < 2; ++which) {
    XLocaleInfo& locale = *locales[which];
    CZTMoneyParser& own = m_money[which];
    own.Init(locale);
    if (std::u16string_view(own.GetMoneySymbol()) != u"$") m_money[2 + which].Init(u"$", locale);
    if (std::u16string_view(own.GetMoneySymbol()) != u"\u20AC") m_money[4 + which].Init(u"\u20AC", locale);
    m_amount[which].Init(locale);
    m_percent[which].Init(locale);
  }
}

bool CTypeRecognizer::IsMail(const CString& text) {
  if (Lower(text.Left(7)) == CString(u"mailto:")) return true;
  const int at = text.Find(u'@');
  if (at < 1) return false;
  const CString host = text.Mid(at + 1);
  return !host.IsEmpty() && host.Find(u' ') < 0 && host.Find(u'\\') < 0 && host.Find(u'/') < 0;
}

bool CTypeRecognizer::IsLink(const CString& text) {
  if (LooksLikeLink(Lower(text).str())) return true;
  const int colon = text.Find(u':');
  return colon >= 0 && LooksLikeLink(std::u16string_view(text.str()).substr(colon + 1));
}

bool CTypeRecognizer::IsLink3(CString& text) {
  // Every prefix starts with "<", which no other character lowers to: most values end here.
  if (text.IsEmpty() || text[0] != u'<') return false;
  bool cut = false;
  for (std::u16string_view prefix : kLink3Prefixes) {
    const int length = static_cast<int>(prefix.size());
    if (Lower(text.Left(length)).str() == prefix) {
      text = text.Mid(length);
      cut = true;
    }
  }
  if (cut) text.TrimLeft();
  return cut;
}

bool CTypeRecognizer::IsPicture(const CString& text) {
  CString ending = Lower(text.Right(5));
  ending.Trim();
  if (ending == CString(u".jpeg") || ending == CString(u".tiff")) return true;
  const CString shorter = ending.Mid(1);
  return std::any_of(std::begin(kPictureEndings), std::end(kPictureEndings),
                     [&shorter](std::u16string_view known) { return shorter.str() == known; });
}

bool CTypeRecognizer::IsPhone(const CString& text) {
  if (text.Find(u'(') < 0 && text.Find(u'-') < 0 && text.Find(u'+') < 0 && text.Find(u'x') < 0) return false;
  CString rest = text;
  rest.Replace(u" ", u"");
  if (rest.IsEmpty()) return false;
  const int zeros = static_cast<int>(std::min(rest.str().find_first_not_of(u'0'), rest.str().size()));
  if (zeros > rest.GetLength() / 2) return false;

  int score = 0;
  if (rest[0] == u'(') {
    rest = rest.Mid(1);
    const int close = rest.Find(u')');
    if (close < 0 || close > 3) {
      score = -1;
    } else {
      const std::u16string_view area = std::u16string_view(rest.str()).substr(0, close);
      score = std::all_of(area.begin(), area.end(), IsDigit) ? 1 : -1;
      rest = rest.Mid(close + 1);
    }
  }
  if (rest.IsEmpty()) return score - 1 > 0;

  bool extension = false;
  if (rest[0] == u'x' || rest[rest.GetLength() - 1] == u'x') {
    ++score;
    const size_t first = rest.str().find_first_not_of(u'x'), last = rest.str().find_last_not_of(u'x');
    rest = first == std::u16string::npos ? CString() : CString(std::u16string_view(rest.str()).substr(first, last - first + 1));
    extension = true;
  }

  int group = 0, dashes = 0, longest = 0, shortest = INT_MAX;
  for (const WCHAR ch : rest.str()) {
    if (IsDigit(ch)) {
      ++group;
    } else if (ch == u'-') {
      ++dashes;
      longest = std::max(longest, group);
      shortest = std::min(shortest, group);
      group = 0;
    } else {
      --score;
      break;
    }
  }
  if (dashes == 0 && group >= 7 && group <= 11) return score + 1 > 0;
  if (extension && group > 2) ++score;
  else if (dashes == 1) score += (longest == 3 || longest == 4) ? 1 : -1;
  else if (dashes == 0) --score;
  else score += (shortest >= 2 && longest <= 3) ? 1 : -1;
  return score > 0;
}

bool CTypeRecognizer::IsDateTime(const CString& text) const {
  CString value = text;
  value.Trim();
  double date = 0;
  return MatchDateForms(value) == EDateForm::kDate && m_userLocale->ParseDate(value, date) && date != 0;
}

bool CTypeRecognizer::IsImpossibleDate(const CString& text) const {
  CString value = text;
  value.Trim();
  return MatchDateForms(value) == EDateForm::kImpossible;
}

CTypeRecognizer::EDateForm CTypeRecognizer::MatchDateForms(const CString& text) const {
  EDateForm best = EDateForm::kNone;
  for (const CDateForm& form : kDateForms) {
    if (form.order != m_dateOrder && form.order != u'*') continue;
    best = std::max(best, MatchDateForm(text, form.form));
  }
  return best;
}

CTypeRecognizer::EDateForm CTypeRecognizer::MatchDateForm(const CString& text, const WCHAR* form) {
  std::u16string_view rest(text.str());
  int day = 0, month = 0, year = 0;
  bool shortYear = false;
  for (std::u16string_view pattern(form); !pattern.empty();) {
    const WCHAR field = pattern[0];
    size_t width = 1;
    while (width < pattern.size() && pattern[width] == field) ++width;
    pattern.remove_prefix(width);
    if (field != u'M' && field != u'd' && field != u'y') {
      if (rest.empty() || rest[0] != field) return EDateForm::kNone;
      rest.remove_prefix(1);
      continue;
    }
    size_t digits = 0;
    while (digits < rest.size() && digits < 4 && IsDigit(rest[digits])) ++digits;
    if (width > 1 ? digits != width : digits < 1 || digits > 2) return EDateForm::kNone;
    int number = 0;
    for (size_t i = 0; i < digits; ++i) number = number * 10 + (rest[i] - u'0');
    if ((field == u'M' && (number < 1 || number > 12)) || (field == u'd' && (number < 1 || number > 31))) return EDateForm::kNone;
    (field == u'M' ? month : field == u'd' ? day : year) = number;
    if (field == u'y') shortYear = width == 2;
    rest.remove_prefix(digits);
  }
  if (!rest.empty()) return EDateForm::kNone;
  // A two-digit year is a leap year when its last two digits are; both centuries agree but for
  // 1900, which no locale reads "00" as.
  const bool leap = shortYear ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last ? EDateForm::kDate : EDateForm::kImpossible;
}

bool CTypeRecognizer::IsAmount(const CString& text, CIsCurrency& result) {
  CString value = text;
  value.Trim();
  result.m_bMoney = result.m_bPercent = false;
  result.m_bNegative = result.m_bGrouped = result.m_bNoDecimals = false;
  // A blank value is no number, whatever a parser makes of nothing.
  if (value.IsEmpty()) return false;
  CZTParser* parsers[] = {&m_money[0],   &m_money[1],   &m_money[2],  &m_money[3],  &m_money[4],
                          &m_money[5],   &m_percent[0], &m_percent[1], &m_amount[0], &m_amount[1]};
  // Under one locale the system's parsers (the odd ones) repeat the user's, which failed already.
  const int step = m_userLocale == m_systemLocale ? 2 : 1;
  for (int i = 0; i < 10; i += step) {
    double number = 0;
    const int code = parsers[i]->ParseAnyFmt(value.GetString(), number);
    if (!(code & kAccepted)) continue;
    if (i < 6) {
      result.m_bMoney = true;
      result.m_bFlag08 = (code & CZTParser::SymbolBefore) != 0;
      result.m_strSymbol = m_money[i].GetMoneySymbol();
    } else if (i < 8) {
      result.m_bPercent = true;
    }
    result.m_dValue = number;
    result.m_bNegative = number < 0;
    result.m_bGrouped = (code & CZTParser::Thousands) != 0;
    result.m_bNoDecimals = (code & CZTParser::Integral) != 0;
    return true;
  }
  return false;
}

bool CTypeRecognizer::IsBool(const CString& text, bool& value) {
  double number = 0;
  if (text.IsEmpty() || !(m_amount[0].ParseAnyFmt(text.GetString(), number) & kAccepted) || (number != 0 && number != 1)) return false;
  value = number == 1;
  return true;
}

bool CTypeRecognizer::Matches(const CString& text, StringPattern pattern) {
  const std::u16string_view expected(pattern);
  if (text.str().size() != expected.size()) return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    const WCHAR ch = text.str()[i];
    if (expected[i] == u'#' ? !IsDigit(ch) : ch != expected[i]) return false;
  }
  return true;
}
