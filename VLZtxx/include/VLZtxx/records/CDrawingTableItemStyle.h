#pragma once
// One cell of a drawn table (kind XP_DRAWING_TABLE_ITEM).
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CDrawingTableItemStyle : public vlx::CStyleRecord<CDrawingTableItemStyle, 0xF, 0xF, false> {
public:
  enum EMember : LONG {
    M_CELL_KIND = 0x1,
    M_CELL_VALUE = 0x2,
    M_CELL_SOURCE = 0x4,
    M_BACKGROUND = 0x8,
  };

  int32_t cellKind = 0;
  XVariant cellValue;  // the cell's text
  XPtr<vlx::XObj> cellSource;
  CBackground background;

  explicit CDrawingTableItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CDrawingTableItemStyle>> Fields();
};
