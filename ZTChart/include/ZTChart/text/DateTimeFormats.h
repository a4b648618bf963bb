#pragma once
// The process-wide table of the 85 date and 5 time patterns (C-runtime time patterns, "#" after
// "%" dropping the leading zero), and the 16-bit date-time format code of field format tags:
// bits 0-6 the date pattern id, bits 7-13 the time pattern index, 0x4000 the time follows the
// date, 0x8000 the field's prefix comes first.
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"

class CDateTimeStyle;
class CListBox;
class XLocaleInfo;

// The Windows picture of a date-time style for date and time controls: an empty or "%x" date
// part is the locale's long date, alone (isLongDateOnly) when the style has no time part.
ZTCHART_API void GetWinDateTimeFormat(const CDateTimeStyle& style, CString& picture, bool& isLongDateOnly,
                                      XLocaleInfo& locale);
// A C-runtime time pattern that follows the locale's time picture and separator.
ZTCHART_API void BuildLocaleTimePattern(CString& pattern, bool withoutSeconds, XLocaleInfo& locale);
// The date under the pattern in the locale; empty when the date has no calendar form. The
// locale formats without touching any process-wide state, so calls may run side by side.
ZTCHART_API void FormatOleDate(CString& text, double date, const WCHAR* pattern, XLocaleInfo& locale);

class ZTCHART_API CZTDateTimeFormats {
public:
  static constexpr int DateFormatCount = 85;
  static constexpr int TimeFormatCount = 5;
  static constexpr unsigned short ShowTime = 0x4000;
  static constexpr unsigned short ShowPrefix = 0x8000;

  static const CZTDateTimeFormats& GetDateTimeFormats();

  // The format text for the host's date formatter: the date pattern, and with ShowTime a line
  // feed and the time pattern. Ids and indexes out of range count as 0.
  void GetTagDateTimeFormat(CString& format, unsigned short code) const;

  // Ids number the patterns inside codes; order numbers are their places in the lists users see.
  int GetDateIDByOrderNumber(int order) const;
  int GetDateOrderNumberByID(int id) const;
  void GetDateFormatByOrderNumber(CString& pattern, int order) const;
  void GetTimeFormatByOrderNumber(CString& pattern, int index) const;
  // 0 for a pattern that is not in the table.
  int GetDateFormatOrderNumber(const CString& pattern) const;
  int GetTimeFormatOrderNumber(const CString& pattern) const;

  // "%x" shows a year when the locale's short-date picture does; without a locale, or when it
  // gives none, the pattern itself decides.
  bool IsDateFormatContainsYear(const CString& pattern, XLocaleInfo* locale) const;
  // The year-showing form of a pattern: a year-less pattern gives its partner, "%x" a picture
  // built from the locale's date order, leading zeros and separator, anything else "%x".
  void GetDateFormatWithYear(const CString& pattern, CString& withYear, XLocaleInfo* locale) const;

  // One sample line per pattern in list order: 31 January 2006, 12:30:55 in the locale (en-US
  // without one); the locale's own pattern, first, ends in "*".
  void FillListBoxDateFormat(CListBox& list, XLocaleInfo* locale = nullptr) const;
  void FillListBoxTimeFormat(CListBox& list, XLocaleInfo* locale = nullptr) const;

private:
  struct DateFormat {
    const WCHAR* pattern;
    int id;
    int order;
    int yearPartner;  // order number of the partner that shows the year; 0 none
  };

  CZTDateTimeFormats();
  // The table is one per process; a copy, list by list, is for the table itself only.
  CZTDateTimeFormats(const CZTDateTimeFormats&) = default;
  CZTDateTimeFormats& operator=(const CZTDateTimeFormats&) = default;

  const DateFormat* FindDate(const CString& pattern) const;

  std::vector<DateFormat> m_byId;
  std::vector<DateFormat> m_byOrder;
  std::vector<const WCHAR*> m_times;
};
