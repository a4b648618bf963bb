#pragma once
// One stored field value (kind XP_FIELD_VAL).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CFieldValStyle : public vlx::CStyleRecord<CFieldValStyle, 0x3> {
public:
  enum EMember : LONG {
    M_VALUE = 0x1,
    M_EXCLUDE_FROM_CALCULATIONS = 0x2,
  };

  XVariant value;
  BYTE excludeFromCalculations = 0;

  explicit CFieldValStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CFieldValStyle>> Fields();
};
