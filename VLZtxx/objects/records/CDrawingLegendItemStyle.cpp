#include "VLZtxx/records/CDrawingLegendItemStyle.h"

std::span<const vlx::CFieldRule<CDrawingLegendItemStyle>> CDrawingLegendItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDrawingLegendItemStyle> kFields[] = {
      Field1<&CDrawingLegendItemStyle::entrySource, field::Identity>(M_ENTRY_SOURCE),
      Field1<&CDrawingLegendItemStyle::entryParts>(M_ENTRY_PARTS),
  };
  return kFields;
}
