#pragma once
// The date and time format (kind XP_DATE_TIME): the date pattern, optionally a line feed and the time pattern.
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CDateTimeStyle : public vlx::CStyleRecord<CDateTimeStyle, 0x1> {
public:
  enum EMember : LONG {
    M_DATE_TIME_FORMAT = 0x1,
  };

  XVariant dateTimeFormat;  // a text

  explicit CDateTimeStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CDateTimeStyle>> Fields();
};
