#pragma once
// The grid of a drawn table (kind XP_DRAWING_TABLE).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

// An element of an array of doubles; 0 outside it or when the value is no array.
inline double GetArrayItem(const XVariant& array, DWORD index) {
  return array.GetArray() && index < array.GetLength() ? array.GetArray()[index] : 0.0;
}

class CDrawingTableStyle : public vlx::CStyleRecord<CDrawingTableStyle, 0x1F, 0x1F, false> {
public:
  enum EMember : LONG {
    M_COLUMN_COUNT = 0x1,
    M_COLUMN_WIDTHS = 0x2,
    M_ROW_COUNT = 0x4,
    M_ROW_HEIGHTS = 0x8,
    M_TABLE_FLAG = 0x10,
  };

  uint16_t columnCount = 0;
  XVariant columnWidths;  // an array of doubles, inches
  uint16_t rowCount = 0;
  XVariant rowHeights;  // an array of doubles, inches
  BYTE tableFlag = 0;

  explicit CDrawingTableStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // A width or height outside the array reads as 0.
  double GetColumnWidth(DWORD column) const { return GetArrayItem(columnWidths, column); }
  double GetRowHeight(DWORD row) const { return GetArrayItem(rowHeights, row); }

  static std::span<const vlx::CFieldRule<CDrawingTableStyle>> Fields();
};
