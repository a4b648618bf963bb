#pragma once
// One grouping level of a report (kind XP_REP_GROUP).
#include "VLZtxx/records/CStyleRecord.h"

class CRepGroupStyle : public vlx::CStyleRecord<CRepGroupStyle, 0xF> {
public:
  enum EMember : LONG {
    M_GROUP_PARAM = 0x1,
    M_INCLUDE_COUNT = 0x2,
    M_GROUP_PARAM3 = 0x4,
    M_GROUP_PARAM4 = 0x8,
  };

  DWORD groupParam = 0;
  DWORD includeCount = 0;  // the group's record count: 0 not shown, 1 before, 2 after the group
  DWORD groupParam3 = 0;
  DWORD groupParam4 = 0;

  explicit CRepGroupStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CRepGroupStyle>> Fields();
};
