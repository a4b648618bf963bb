#pragma once
// A first-generation box-content layout (kind XP_LS_BOX_LAYOUT).
#include "VLZtxx/records/CStyleRecord.h"

class CLSBoxLayoutStyle : public vlx::CStyleRecord<CLSBoxLayoutStyle, 0x1FF> {
public:
  enum EMember : LONG {
    M_TOP_MARGIN = 0x1,
    M_LEFT_MARGIN = 0x2,
    M_RIGHT_MARGIN = 0x4,
    M_BOTTOM_MARGIN = 0x8,
    M_ROW_COUNT = 0x10,
    M_COLUMN_COUNT = 0x20,
    M_LS_PARAM3 = 0x40,
    M_LS_PARAM4 = 0x80,
    M_LS_PARAM5 = 0x100,
  };

  // The margins form one rectangle; the top margin owns bit 0 and the left margin bit 1.
  CDoubleRect margins;
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  int32_t lsParam3 = 0;
  int32_t lsParam4 = 0;
  int32_t lsParam5 = 0;

  explicit CLSBoxLayoutStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CLSBoxLayoutStyle>> Fields();
};
