#include "VLZtxx/records/CDrawingTableItemStyle.h"

std::span<const vlx::CFieldRule<CDrawingTableItemStyle>> CDrawingTableItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDrawingTableItemStyle> kFields[] = {
      Field1<&CDrawingTableItemStyle::cellKind>(M_CELL_KIND),
      Field1<&CDrawingTableItemStyle::cellValue>(M_CELL_VALUE),
      Field1<&CDrawingTableItemStyle::cellSource, field::Identity>(M_CELL_SOURCE),
      Field1<&CDrawingTableItemStyle::background>(M_BACKGROUND),
  };
  return kFields;
}
