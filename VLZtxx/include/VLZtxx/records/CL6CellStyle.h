#pragma once
// A cell of a second-generation box-content layout (kind XP_L6_CELL). The bits run backwards.
#include "VLZtxx/records/CStyleRecord.h"

class CL6CellStyle : public vlx::CStyleRecord<CL6CellStyle, 0x7> {
public:
  enum EMember : LONG {
    M_CELL_PARAM3 = 0x1,
    M_CELL_PARAM2 = 0x2,
    M_CELL_PARAM1 = 0x4,
  };

  int32_t cellParam1 = 0;
  int32_t cellParam2 = 0;
  int32_t cellParam3 = 0;

  explicit CL6CellStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CL6CellStyle>> Fields();
};
