#include "VLZtxx/records/CDrawingTableStyle.h"

std::span<const vlx::CFieldRule<CDrawingTableStyle>> CDrawingTableStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDrawingTableStyle> kFields[] = {
      Field1<&CDrawingTableStyle::columnCount>(M_COLUMN_COUNT),
      Field1<&CDrawingTableStyle::columnWidths>(M_COLUMN_WIDTHS),
      Field1<&CDrawingTableStyle::rowCount>(M_ROW_COUNT),
      Field1<&CDrawingTableStyle::rowHeights>(M_ROW_HEIGHTS),
      Field1<&CDrawingTableStyle::tableFlag>(M_TABLE_FLAG),
  };
  return kFields;
}
