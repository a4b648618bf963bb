#pragma once
// The value of a named constant (kind XP_CONSTANT).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CConstantStyle : public vlx::CStyleRecord<CConstantStyle, 0x3> {
public:
  enum EMember : LONG {
    M_VALUE = 0x1,
    M_VALUE_TYPE = 0x2,
  };

  XVariant value;
  int32_t valueType = XVariant::kText;  // 3 text, 7 number, 8 date and time

  explicit CConstantStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CConstantStyle>> Fields();
};
