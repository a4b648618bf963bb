#include "ZTChart/text/DateTimeFormats.h"

#include <algorithm>
#include <functional>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "platform/OleDate.h"
#include "platform/ui/Controls.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_IDATE = 0x21;
constexpr LCTYPE LOCALE_IDAYLZERO = 0x26;
constexpr LCTYPE LOCALE_IMONLZERO = 0x27;
constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_SLONGDATE = 0x20;

struct DateRow {
  const WCHAR* pattern;
  int order;
  int yearPartner;
};

// In id order.
const DateRow kDates[] = {
    {u"%x", 0, 0},          {u"%m/%d/%Y", 1, 0},    {u"%m/%d/%y", 2, 0},    {u"%m-%d-%Y", 4, 0},
    {u"%m-%d-%y", 5, 0},    {u"%m.%d.%Y", 7, 0},    {u"%m.%d.%y", 8, 0},    {u"%#m/%d/%Y", 10, 0},
    {u"%#m/%d/%y", 11, 0},  {u"%#m-%d-%Y", 13, 0},  {u"%#m-%d-%y", 14, 0},  {u"%#m.%d.%Y", 16, 0},
    {u"%#m.%d.%y", 17, 0},  {u"%B %#d, %Y", 19, 0}, {u"%B %#d, %y", 20, 0}, {u"%b %#d, %Y", 22, 0},
    {u"%b %#d, %y", 23, 0}, {u"%d/%m/%Y", 25, 0},   {u"%d/%m/%y", 26, 0},   {u"%d-%m-%Y", 28, 0},
    {u"%d-%m-%y", 29, 0},   {u"%d.%m.%Y", 31, 0},   {u"%d.%m.%y", 32, 0},   {u"%d/%#m/%Y", 34, 0},
    {u"%d/%#m/%y", 35, 0},  {u"%d-%#m-%Y", 37, 0},  {u"%d-%#m-%y", 38, 0},  {u"%d.%#m.%Y", 40, 0},
    {u"%d.%#m.%y", 41, 0},  {u"%#d %B, %Y", 43, 0}, {u"%#d %B, %y", 44, 0}, {u"%#d-%B-%Y", 46, 0},
    {u"%#d-%B-%y", 47, 0},  {u"%#d %b, %Y", 49, 0}, {u"%#d %b, %y", 50, 0}, {u"%#d-%b-%Y", 52, 0},
    {u"%#d-%b-%y", 53, 0},  {u"%Y/%m/%d", 55, 0},   {u"%Y-%m-%d", 57, 0},   {u"%Y.%m.%d", 59, 0},
    {u"%Y/%#m/%d", 61, 0},  {u"%Y-%#m-%d", 63, 0},  {u"%Y.%#m.%d", 65, 0},  {u"%Y/%B/%d", 67, 0},
    {u"%Y-%B-%d", 70, 0},   {u"%Y.%B.%d", 73, 0},   {u"%Y/%b/%d", 76, 0},   {u"%Y-%b-%d", 79, 0},
    {u"%Y.%b.%d", 82, 0},   {u"%y/%m/%d", 56, 0},   {u"%y-%m-%d", 58, 0},   {u"%y.%m.%d", 60, 0},
    {u"%y/%#m/%d", 62, 0},  {u"%y-%#m-%d", 64, 0},  {u"%y.%#m.%d", 66, 0},  {u"%y/%B/%d", 68, 0},
    {u"%y-%B-%d", 71, 0},   {u"%y.%B.%d", 74, 0},   {u"%y/%b/%d", 77, 0},   {u"%y-%b-%d", 80, 0},
    {u"%y.%b.%d", 83, 0},   {u"%m/%d", 3, 1},       {u"%m-%d", 6, 4},       {u"%m.%d", 9, 7},
    {u"%#m/%d", 12, 10},    {u"%#m-%d", 15, 13},    {u"%#m.%d", 18, 16},    {u"%B %#d", 21, 19},
    {u"%b %#d", 24, 22},    {u"%d/%m", 27, 25},     {u"%d-%m", 30, 28},     {u"%d.%m", 33, 31},
    {u"%d/%#m", 36, 34},    {u"%d-%#m", 39, 37},    {u"%d.%#m", 42, 40},    {u"%#d %B", 45, 43},
    {u"%#d-%B", 48, 46},    {u"%#d %b", 51, 49},    {u"%#d-%b", 54, 52},    {u"%B/%d", 69, 67},
    {u"%B-%d", 72, 70},     {u"%B.%d", 75, 73},     {u"%b/%d", 78, 76},     {u"%b-%d", 81, 79},
    {u"%b.%d", 84, 82},
};
static_assert(std::size(kDates) == CZTDateTimeFormats::DateFormatCount);

const WCHAR* const kTimes[] = {u"%X", u"%H:%M", u"%I:%M %p", u"%H:%M:%S", u"%I:%M:%S %p"};
static_assert(std::size(kTimes) == CZTDateTimeFormats::TimeFormatCount);

int InRange(int value, int count) { return value >= 0 && value < count ? value : 0; }

std::u16string LocaleText(XLocaleInfo* locale, LCTYPE type) {
  std::u16string text;
  if (locale) locale->LocaleInfo(text, type);
  return text;
}

}  // namespace

const CZTDateTimeFormats& CZTDateTimeFormats::GetDateTimeFormats() {
  static const CZTDateTimeFormats formats;
  return formats;
}

CZTDateTimeFormats::CZTDateTimeFormats() : m_times(std::begin(kTimes), std::end(kTimes)) {
  int id = 0;
  for (const DateRow& row : kDates) m_byId.push_back({row.pattern, id++, row.order, row.yearPartner});
  m_byOrder = m_byId;
  std::sort(m_byOrder.begin(), m_byOrder.end(), [](const DateFormat& a, const DateFormat& b) { return a.order < b.order; });
}

void CZTDateTimeFormats::GetTagDateTimeFormat(CString& format, unsigned short code) const {
  format = m_byId[InRange(code & 127, DateFormatCount)].pattern;
  if (code & ShowTime) format += CString(u"\n") + m_times[InRange((code >> 7) & 127, TimeFormatCount)];
}

int CZTDateTimeFormats::GetDateIDByOrderNumber(int order) const {
  return m_byOrder[InRange(order, DateFormatCount)].id;
}

int CZTDateTimeFormats::GetDateOrderNumberByID(int id) const { return m_byId[InRange(id, DateFormatCount)].order; }

void CZTDateTimeFormats::GetDateFormatByOrderNumber(CString& pattern, int order) const {
  pattern = m_byOrder[InRange(order, DateFormatCount)].pattern;
}

void CZTDateTimeFormats::GetTimeFormatByOrderNumber(CString& pattern, int index) const {
  pattern = m_times[InRange(index, TimeFormatCount)];
}

const CZTDateTimeFormats::DateFormat* CZTDateTimeFormats::FindDate(const CString& pattern) const {
  for (const DateFormat& format : m_byId)
    if (pattern == format.pattern) return &format;
  return nullptr;
}

int CZTDateTimeFormats::GetDateFormatOrderNumber(const CString& pattern) const {
  const DateFormat* format = FindDate(pattern);
  return format ? format->order : 0;
}

int CZTDateTimeFormats::GetTimeFormatOrderNumber(const CString& pattern) const {
  for (int i = 0; i < TimeFormatCount; ++i)
    if (pattern == m_times[i]) return i;
  return 0;
}

bool CZTDateTimeFormats::IsDateFormatContainsYear(const CString& pattern, XLocaleInfo* locale) const {
  if (pattern == u"%x") {
    const std::u16string picture = LocaleText(locale, LOCALE_SSHORTDATE);
    if (!picture.empty()) return picture.find_first_of(u"yY") != std::u16string::npos;
  }
  return pattern.Find(u"%y") >= 0 || pattern.Find(u"%Y") >= 0;
}

void CZTDateTimeFormats::GetDateFormatWithYear(const CString& pattern, CString& withYear, XLocaleInfo* locale) const {
  const DateFormat* format = FindDate(pattern);
  if (!format || format->id != 0) {
    withYear = format && format->yearPartner ? m_byOrder[format->yearPartner].pattern : u"%x";
    return;
  }
  const std::u16string order = LocaleText(locale, LOCALE_IDATE);
  const CString day = LocaleText(locale, LOCALE_IDAYLZERO) == u"1" ? u"dd" : u"d";
  const CString month = LocaleText(locale, LOCALE_IMONLZERO) == u"1" ? u"MM" : u"M";
  std::u16string separator = LocaleText(locale, LOCALE_SDATE).substr(0, 3);
  if (separator.empty()) separator = u".";
  const CString sep(separator.c_str());
  if (order == u"1") withYear = day + sep + month + sep + u"yyyy";
  else if (order == u"2") withYear = CString(u"yyyy") + sep + month + sep + day;
  else withYear = month + sep + day + sep + u"yyyy";
}

void GetWinDateTimeFormat(const CDateTimeStyle& style, CString& picture, bool& isLongDateOnly, XLocaleInfo& locale) {
  std::u16string date, time;
  const bool longDate = style.GetPictures(locale, date, time, LOCALE_SLONGDATE);
  isLongDateOnly = longDate && time.empty();
  if (!time.empty()) date += u" " + time;
  picture = CString(std::u16string_view(date));
}

void BuildLocaleTimePattern(CString& pattern, bool withoutSeconds, XLocaleInfo& locale) {
  const std::u16string picture = LocaleText(&locale, LOCALE_STIMEFORMAT);
  const auto has = [&picture](std::u16string_view letters) { return picture.find(letters) != std::u16string::npos; };
  // A separator longer than one character is not taken; an empty one the locale gives is.
  std::u16string separator;
  if (!locale.LocaleInfo(separator, LOCALE_STIME) || separator.size() > 1) separator = u":";
  std::u16string out = has(u"hh") ? u"%I" : has(u"h") ? u"%#I" : has(u"H") ? u"%#H" : u"%H";
  out += separator + (has(u"mm") ? u"%M" : u"%#M");
  if (!withoutSeconds && has(u"s")) out += separator + (has(u"ss") ? u"%S" : u"%#S");
  if (has(u"tt")) out += u" %p";
  pattern = CString(std::u16string_view(out));
}

void FormatOleDate(CString& text, double date, const WCHAR* pattern, XLocaleInfo& locale) {
  text.Empty();
  COleDateParts parts;
  if (!OleDateToParts(date, parts)) return;
  std::u16string formatted;
  locale.FormatDate(formatted, date, pattern, nullptr);
  text = CString(std::u16string_view(formatted));
}

namespace {

// The sample moment of the lists: 31 January 2006, 12:30:55.
double SampleMoment() {
  COleDateParts parts;
  parts.year = 2006;
  parts.month = 1;
  parts.day = 31;
  parts.hour = 12;
  parts.minute = 30;
  parts.second = 55;
  return PartsToOleDate(parts);
}

void FillSamples(CListBox& list, int count, XLocaleInfo* locale, const std::function<void(CString&, int)>& pattern) {
  static CFixedLocaleInfo fallback;
  XLocaleInfo& shown = locale ? *locale : fallback;
  const double moment = SampleMoment();
  for (int place = 0; place < count; ++place) {
    CString format, sample;
    pattern(format, place);
    FormatOleDate(sample, moment, format.GetString(), shown);
    if (place == 0) sample += u"*";
    list.AddString(sample.GetString());
  }
}

}  // namespace

void CZTDateTimeFormats::FillListBoxDateFormat(CListBox& list, XLocaleInfo* locale) const {
  FillSamples(list, DateFormatCount, locale, [this](CString& format, int order) { GetDateFormatByOrderNumber(format, order); });
}

void CZTDateTimeFormats::FillListBoxTimeFormat(CListBox& list, XLocaleInfo* locale) const {
  FillSamples(list, TimeFormatCount, locale, [this](CString& format, int index) { GetTimeFormatByOrderNumber(format, index); });
}
