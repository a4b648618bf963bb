#pragma once
// A second-generation box-content layout (kind XP_L6_BOX_LAYOUT).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CL6BoxLayoutStyle : public vlx::CStyleRecord<CL6BoxLayoutStyle, 0x1FF> {
public:
  enum EMember : LONG {
    M_LEFT_MARGIN = 0x1,
    M_TOP_MARGIN = 0x2,
    M_RIGHT_MARGIN = 0x4,
    M_BOTTOM_MARGIN = 0x8,
    M_L6_PARAM1 = 0x10,
    M_L6_PARAM2 = 0x20,
    M_ROW_COUNT = 0x40,
    M_COLUMN_COUNT = 0x80,
    M_COLUMNS = 0x100,
  };

  CDoubleRect margins;
  int32_t l6Param1 = 0;
  int32_t l6Param2 = 0;
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  // Bit 8 owns both: 0 fixed widths from columnWidths, 1 automatic with the peer boxes, 2 automatic alone.
  int32_t columnMode = 0;
  XVariant columnWidths;  // an array of doubles, inches, one per column

  explicit CL6BoxLayoutStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CL6BoxLayoutStyle>> Fields();
};
