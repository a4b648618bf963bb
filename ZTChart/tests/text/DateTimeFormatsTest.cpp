// The date and time pattern table, its format codes and dates shown by each pattern.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "ZTChart/text/DateTimeFormats.h"
#include "platform/OleDate.h"

namespace {

const CZTDateTimeFormats& Formats() { return CZTDateTimeFormats::GetDateTimeFormats(); }

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

double Date(int y, int mo, int d, int h, int mi, int s) {
  COleDateParts p;
  p.year = y, p.month = mo, p.day = d, p.hour = h, p.minute = mi, p.second = s;
  return PartsToOleDate(p);
}

// A date before 1970 and one whose two-digit year has a leading zero.
const double kMoonLanding = Date(1969, 7, 20, 8, 5, 9);
const double kSpring = Date(2005, 3, 4, 17, 30, 55);

struct DateCase {
  const char16_t* pattern;
  const char16_t* first;
  const char16_t* second;
};

// In id order; en-US texts.
const DateCase kDateCases[] = {
      {u"%x", u"7/20/1969", u"3/4/2005"},
      {u"%m/%d/%Y", u"07/20/1969", u"03/04/2005"},
      {u"%m/%d/%y", u"07/20/69", u"03/04/05"},
      {u"%m-%d-%Y", u"07-20-1969", u"03-04-2005"},
      {u"%m-%d-%y", u"07-20-69", u"03-04-05"},
      {u"%m.%d.%Y", u"07.20.1969", u"03.04.2005"},
      {u"%m.%d.%y", u"07.20.69", u"03.04.05"},
      {u"%#m/%d/%Y", u"7/20/1969", u"3/04/2005"},
      {u"%#m/%d/%y", u"7/20/69", u"3/04/05"},
      {u"%#m-%d-%Y", u"7-20-1969", u"3-04-2005"},
      {u"%#m-%d-%y", u"7-20-69", u"3-04-05"},
      {u"%#m.%d.%Y", u"7.20.1969", u"3.04.2005"},
      {u"%#m.%d.%y", u"7.20.69", u"3.04.05"},
      {u"%B %#d, %Y", u"July 20, 1969", u"March 4, 2005"},
      {u"%B %#d, %y", u"July 20, 69", u"March 4, 05"},
      {u"%b %#d, %Y", u"Jul 20, 1969", u"Mar 4, 2005"},
      {u"%b %#d, %y", u"Jul 20, 69", u"Mar 4, 05"},
      {u"%d/%m/%Y", u"20/07/1969", u"04/03/2005"},
      {u"%d/%m/%y", u"20/07/69", u"04/03/05"},
      {u"%d-%m-%Y", u"20-07-1969", u"04-03-2005"},
      {u"%d-%m-%y", u"20-07-69", u"04-03-05"},
      {u"%d.%m.%Y", u"20.07.1969", u"04.03.2005"},
      {u"%d.%m.%y", u"20.07.69", u"04.03.05"},
      {u"%d/%#m/%Y", u"20/7/1969", u"04/3/2005"},
      {u"%d/%#m/%y", u"20/7/69", u"04/3/05"},
      {u"%d-%#m-%Y", u"20-7-1969", u"04-3-2005"},
      {u"%d-%#m-%y", u"20-7-69", u"04-3-05"},
      {u"%d.%#m.%Y", u"20.7.1969", u"04.3.2005"},
      {u"%d.%#m.%y", u"20.7.69", u"04.3.05"},
      {u"%#d %B, %Y", u"20 July, 1969", u"4 March, 2005"},
      {u"%#d %B, %y", u"20 July, 69", u"4 March, 05"},
      {u"%#d-%B-%Y", u"20-July-1969", u"4-March-2005"},
      {u"%#d-%B-%y", u"20-July-69", u"4-March-05"},
      {u"%#d %b, %Y", u"20 Jul, 1969", u"4 Mar, 2005"},
      {u"%#d %b, %y", u"20 Jul, 69", u"4 Mar, 05"},
      {u"%#d-%b-%Y", u"20-Jul-1969", u"4-Mar-2005"},
      {u"%#d-%b-%y", u"20-Jul-69", u"4-Mar-05"},
      {u"%Y/%m/%d", u"1969/07/20", u"2005/03/04"},
      {u"%Y-%m-%d", u"1969-07-20", u"2005-03-04"},
      {u"%Y.%m.%d", u"1969.07.20", u"2005.03.04"},
      {u"%Y/%#m/%d", u"1969/7/20", u"2005/3/04"},
      {u"%Y-%#m-%d", u"1969-7-20", u"2005-3-04"},
      {u"%Y.%#m.%d", u"1969.7.20", u"2005.3.04"},
      {u"%Y/%B/%d", u"1969/July/20", u"2005/March/04"},
      {u"%Y-%B-%d", u"1969-July-20", u"2005-March-04"},
      {u"%Y.%B.%d", u"1969.July.20", u"2005.March.04"},
      {u"%Y/%b/%d", u"1969/Jul/20", u"2005/Mar/04"},
      {u"%Y-%b-%d", u"1969-Jul-20", u"2005-Mar-04"},
      {u"%Y.%b.%d", u"1969.Jul.20", u"2005.Mar.04"},
      {u"%y/%m/%d", u"69/07/20", u"05/03/04"},
      {u"%y-%m-%d", u"69-07-20", u"05-03-04"},
      {u"%y.%m.%d", u"69.07.20", u"05.03.04"},
      {u"%y/%#m/%d", u"69/7/20", u"05/3/04"},
      {u"%y-%#m-%d", u"69-7-20", u"05-3-04"},
      {u"%y.%#m.%d", u"69.7.20", u"05.3.04"},
      {u"%y/%B/%d", u"69/July/20", u"05/March/04"},
      {u"%y-%B-%d", u"69-July-20", u"05-March-04"},
      {u"%y.%B.%d", u"69.July.20", u"05.March.04"},
      {u"%y/%b/%d", u"69/Jul/20", u"05/Mar/04"},
      {u"%y-%b-%d", u"69-Jul-20", u"05-Mar-04"},
      {u"%y.%b.%d", u"69.Jul.20", u"05.Mar.04"},
      {u"%m/%d", u"07/20", u"03/04"},
      {u"%m-%d", u"07-20", u"03-04"},
      {u"%m.%d", u"07.20", u"03.04"},
      {u"%#m/%d", u"7/20", u"3/04"},
      {u"%#m-%d", u"7-20", u"3-04"},
      {u"%#m.%d", u"7.20", u"3.04"},
      {u"%B %#d", u"July 20", u"March 4"},
      {u"%b %#d", u"Jul 20", u"Mar 4"},
      {u"%d/%m", u"20/07", u"04/03"},
      {u"%d-%m", u"20-07", u"04-03"},
      {u"%d.%m", u"20.07", u"04.03"},
      {u"%d/%#m", u"20/7", u"04/3"},
      {u"%d-%#m", u"20-7", u"04-3"},
      {u"%d.%#m", u"20.7", u"04.3"},
      {u"%#d %B", u"20 July", u"4 March"},
      {u"%#d-%B", u"20-July", u"4-March"},
      {u"%#d %b", u"20 Jul", u"4 Mar"},
      {u"%#d-%b", u"20-Jul", u"4-Mar"},
      {u"%B/%d", u"July/20", u"March/04"},
      {u"%B-%d", u"July-20", u"March-04"},
      {u"%B.%d", u"July.20", u"March.04"},
      {u"%b/%d", u"Jul/20", u"Mar/04"},
      {u"%b-%d", u"Jul-20", u"Mar-04"},
      {u"%b.%d", u"Jul.20", u"Mar.04"},
};

// The German month names of the two dates; everything else of a pattern is the same.
std::u16string German(const std::u16string& english) {
  std::string text = Narrow(english);
  text = std::regex_replace(text, std::regex("July|Jul"), "Juli");
  text = std::regex_replace(text, std::regex("March|Mar"), "M\xC3\xA4rz");
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xC3) out += static_cast<char16_t>(0xC0 | (text[++i] & 0x3F));
    else out += static_cast<char16_t>(text[i]);
  }
  return out;
}

std::u16string Shown(XLocaleInfo& locale, double date, const CString& format) {
  std::u16string text;
  locale.FormatDate(text, date, format, nullptr);
  return text;
}

}  // namespace

TEST(DateTimeFormatsTest, OrderNumbersArePermutationAndYearPartnersShowTheYear) {
  std::set<int> orders;
  for (int id = 0; id < CZTDateTimeFormats::DateFormatCount; ++id) {
    const int order = Formats().GetDateOrderNumberByID(id);
    orders.insert(order);
    EXPECT_EQ(Formats().GetDateIDByOrderNumber(order), id);
    CString pattern, withYear;
    Formats().GetDateFormatByOrderNumber(pattern, order);
    EXPECT_EQ(pattern, kDateCases[id].pattern) << id;
    EXPECT_EQ(Formats().GetDateFormatOrderNumber(pattern), order);
    if (id == 0 || Formats().IsDateFormatContainsYear(pattern, nullptr)) continue;
    Formats().GetDateFormatWithYear(pattern, withYear, nullptr);
    EXPECT_TRUE(Formats().IsDateFormatContainsYear(withYear, nullptr)) << Narrow(pattern.str());
    EXPECT_EQ(Formats().GetDateFormatOrderNumber(withYear) + 2, order) << Narrow(pattern.str());
  }
  EXPECT_EQ(orders.size(), 85u);
  EXPECT_EQ(*orders.rbegin(), 84);
  EXPECT_EQ(Formats().GetDateIDByOrderNumber(85), 0);
  EXPECT_EQ(Formats().GetDateOrderNumberByID(-1), 0);
  EXPECT_EQ(Formats().GetDateFormatOrderNumber(u"%M/%D"), 0);
  EXPECT_EQ(Formats().GetTimeFormatOrderNumber(u"%I:%M:%S %p"), 4);
}

TEST(DateTimeFormatsTest, CodesGiveTheFormatTextOfTheirPatterns) {
  struct Case {
    unsigned short code;
    const char16_t* format;
  };
  const Case cases[] = {
      {0, u"%x"},
      {0x4000 + (2 << 7) + 13, u"%B %#d, %Y\n%I:%M %p"},
      {127, u"%x"},
      {0xC0D5, u"%x\n%H:%M"},                 // date id 85 is out of range
      {(9 << 7) + 61, u"%m/%d"},               // the time index counts only with 0x4000
      {0x4000 + (127 << 7) + 84, u"%b.%d\n%X"},
  };
  for (const Case& c : cases) {
    CString format;
    Formats().GetTagDateTimeFormat(format, c.code);
    EXPECT_EQ(format, c.format) << c.code;
  }
}

TEST(DateTimeFormatsTest, YearFormsFollowTheTableAndTheLocale) {
  CFixedLocaleInfo american;
  CIcuLocaleInfo german("de-DE");
  CString withYear;
  struct Case {
    const char16_t* pattern;
    XLocaleInfo* locale;
    const char16_t* withYear;
  };
  const Case cases[] = {
      {u"%d.%m", nullptr, u"%d.%m.%Y"}, {u"%b.%d", nullptr, u"%Y.%b.%d"}, {u"%Y-%m-%d", nullptr, u"%x"},
      {u"%e", nullptr, u"%x"},          {u"%x", &american, u"M/d/yyyy"},  {u"%x", &german, u"dd.MM.yyyy"},
      {u"%x", nullptr, u"M.d.yyyy"},
  };
  for (const Case& c : cases) {
    Formats().GetDateFormatWithYear(c.pattern, withYear, c.locale);
    EXPECT_EQ(withYear, c.withYear) << Narrow(c.pattern);
  }
  EXPECT_TRUE(Formats().IsDateFormatContainsYear(u"%x", &german));
  EXPECT_FALSE(Formats().IsDateFormatContainsYear(u"%x", nullptr));  // nothing to ask
  EXPECT_FALSE(Formats().IsDateFormatContainsYear(u"%#d %B", &american));
}

TEST(DateTimeFormatsTest, EveryPatternShowsBothDatesInBothLocales) {
  CFixedLocaleInfo american;
  CIcuLocaleInfo german("de-DE");
  for (int id = 0; id < CZTDateTimeFormats::DateFormatCount; ++id) {
    const DateCase& c = kDateCases[id];
    EXPECT_EQ(Shown(american, kMoonLanding, c.pattern), c.first) << Narrow(c.pattern);
    EXPECT_EQ(Shown(american, kSpring, c.pattern), c.second) << Narrow(c.pattern);
    if (id == 0) continue;
    EXPECT_EQ(Shown(german, kMoonLanding, c.pattern), German(c.first)) << Narrow(c.pattern);
    EXPECT_EQ(Shown(german, kSpring, c.pattern), German(c.second)) << Narrow(c.pattern);
  }
  EXPECT_EQ(Shown(german, kMoonLanding, u"%x"), u"20.07.69");
  EXPECT_EQ(Shown(german, kSpring, u""), u"04.03.05");

  struct TimeCase {
    const char16_t* american[2];
    const char16_t* german[2];
  };
  const TimeCase times[] = {
      {{u"8:05:09 AM", u"5:30:55 PM"}, {u"08:05:09", u"17:30:55"}},
      {{u"08:05", u"17:30"}, {u"08:05", u"17:30"}},
      {{u"08:05 AM", u"05:30 PM"}, {u"08:05 AM", u"05:30 PM"}},
      {{u"08:05:09", u"17:30:55"}, {u"08:05:09", u"17:30:55"}},
      {{u"08:05:09 AM", u"05:30:55 PM"}, {u"08:05:09 AM", u"05:30:55 PM"}},
  };
  for (int index = 0; index < CZTDateTimeFormats::TimeFormatCount; ++index) {
    CString pattern;
    Formats().GetTimeFormatByOrderNumber(pattern, index);
    const double dates[] = {kMoonLanding, kSpring};
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(Shown(american, dates[d], CString(u"\n") + pattern), times[index].american[d]) << index;
      EXPECT_EQ(Shown(german, dates[d], CString(u"\n") + pattern), times[index].german[d]) << index;
    }
  }
}

TEST(DateTimeFormatsTest, DateAndTimePartsOfAFormatTextAreJoinedByABlank) {
  CFixedLocaleInfo american;
  CString format;
  Formats().GetTagDateTimeFormat(format, 0x4000 + (2 << 7) + 13);
  EXPECT_EQ(Shown(american, kSpring, format), u"March 4, 2005 05:30 PM");
  Formats().GetTagDateTimeFormat(format, 0x4000);
  EXPECT_EQ(Shown(american, kMoonLanding, format), u"7/20/1969 8:05:09 AM");
  EXPECT_EQ(Shown(american, kSpring, u"%#d%%%Q"), u"4%%Q");  // unknown conversions stay
  EXPECT_EQ(Shown(american, 1e9, u"%d"), u"");
}

// The fixed locale with another time picture and time separator; a null separator is one the
// locale cannot read.
class CTimeLocale : public CFixedLocaleInfo {
public:
  CTimeLocale(const char16_t* picture, const char16_t* separator) : m_picture(picture), m_separator(separator) {}
  bool LocaleInfo(std::u16string& text, LCTYPE type) override {
    constexpr LCTYPE kTimeSeparator = 0x1E;
    if (type != LOCALE_STIMEFORMAT && type != kTimeSeparator) return CFixedLocaleInfo::LocaleInfo(text, type);
    const char16_t* answer = type == LOCALE_STIMEFORMAT ? m_picture : m_separator;
    if (answer) text = answer;
    return answer != nullptr;
  }

private:
  const char16_t* m_picture;
  const char16_t* m_separator;
};

TEST(DateTimeFormatsTest, StylesGiveTheWindowsPicturesOfTheirPatterns) {
  CFixedLocaleInfo american;
  struct Case {
    const char16_t* format;
    const char16_t* picture;
    bool longDateOnly;
  };
  const Case cases[] = {
      {u"%d.%m.%Y", u"dd.MM.yyyy", false},
      {u"%#d %B %Y\n%#H:%M", u"d MMMM yyyy H:mm", false},
      {u"%b %#m/%y\n%I:%#M:%#S %p", u"MMM M/yy hh:m:s tt", false},
      {u"%x", u"dddd, MMMM d, yyyy", true},
      {u"", u"dddd, MMMM d, yyyy", true},
      {u"%x\n%X", u"dddd, MMMM d, yyyy h:mm:ss tt", false},
      {u"\n%H:%M", u"dddd, MMMM d, yyyy HH:mm", false},
  };
  for (const Case& c : cases) {
    CDateTimeStyle style;
    style.dateTimeFormat.SetString(c.format);
    CString picture;
    bool longDateOnly = !c.longDateOnly;
    GetWinDateTimeFormat(style, picture, longDateOnly, american);
    EXPECT_EQ(picture, c.picture) << Narrow(c.format);
    EXPECT_EQ(longDateOnly, c.longDateOnly) << Narrow(c.format);
  }
}

TEST(DateTimeFormatsTest, TimePatternsFollowTheLocaleTimePicture) {
  struct Case {
    const char16_t* picture;
    const char16_t* separator;
    bool withoutSeconds;
    const char16_t* pattern;
  };
  const Case cases[] = {
      {u"HH:mm:ss", u":", false, u"%#H:%M:%S"},  {u"h:mm tt", u":", true, u"%#I:%M %p"},
      {u"hh.m.s tt", u".", false, u"%I.%#M.%#S %p"}, {u"HH:mm", u":", false, u"%#H:%M"},
      {u"H:mm", u":", false, u"%#H:%M"},         {u"mm:ss", u":", false, u"%H:%M:%S"},
      {u"HH:mm:ss", u"::", false, u"%#H:%M:%S"}, {u"HH:mm:ss", u"", false, u"%#H%M%S"},
      {u"HH:mm:ss", nullptr, true, u"%#H:%M"},
  };
  for (const Case& c : cases) {
    CTimeLocale locale(c.picture, c.separator);
    CString pattern;
    BuildLocaleTimePattern(pattern, c.withoutSeconds, locale);
    EXPECT_EQ(pattern, c.pattern) << Narrow(c.picture);
  }
}

TEST(DateTimeFormatsTest, OleDatesFormatUnderTheLocaleOrStayEmpty) {
  CFixedLocaleInfo american;
  CString text(u"old");
  FormatOleDate(text, kSpring, u"%#d %B %Y", american);
  EXPECT_EQ(text, u"4 March 2005");
  FormatOleDate(text, kMoonLanding, u"%I:%M %p", american);
  EXPECT_EQ(text, u"08:05 AM");
  FormatOleDate(text, 1e9, u"%d", american);
  EXPECT_EQ(text, u"");
}
