#pragma once
// The layout of a group (kind XP_GROUP_LAYOUT).
#include "VLZtxx/records/CStyleRecord.h"

class CGroupLayout : public vlx::CStyleRecord<CGroupLayout, 0x7> {
public:
  enum EMember : LONG {
    M_GROUP_STYLE = 0x1,
    M_GROUP_PARAM1 = 0x2,
    M_GROUP_PARAM2 = 0x4,
  };

  int32_t groupStyle = 0;
  int32_t groupParam1 = 0;
  int32_t groupParam2 = 0;

  explicit CGroupLayout(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CGroupLayout>> Fields();
};
