#pragma once
// The date and time format (kind XP_DATE_TIME): the date pattern, optionally a line feed and the time pattern.
#include "VLZtxx/records/CStyleRecord.h"
#include <string>

#include "vlx/XLocaleInfo.h"
#include "vlx/XVariant.h"

class CDateTimeStyle : public vlx::CStyleRecord<CDateTimeStyle, 0x1> {
public:
  enum EMember : LONG {
    M_DATE_TIME_FORMAT = 0x1,
  };

  XVariant dateTimeFormat;  // a text

  explicit CDateTimeStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // The Windows date and time pictures of the pattern. An empty date part, or "%x", is the locale's
  // date picture of the given kind (its short date unless asked otherwise); "%X" is its time
  // format; without a time part the time picture is empty. True when the date is the locale's.
  bool GetPictures(XLocaleInfo& locale, std::u16string& date, std::u16string& time,
                   LCTYPE localeDate = LOCALE_SSHORTDATE) const;

  static std::span<const vlx::CFieldRule<CDateTimeStyle>> Fields();
};
