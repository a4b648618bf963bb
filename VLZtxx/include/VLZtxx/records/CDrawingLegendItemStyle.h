#pragma once
// One entry of a legend (kind XP_DRAWING_LEGEND_ITEM).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XPtr.h"

class CDrawingLegendItemStyle : public vlx::CStyleRecord<CDrawingLegendItemStyle, 0x3, 0x3, false> {
public:
  enum EMember : LONG {
    M_ENTRY_SOURCE = 0x1,
    M_ENTRY_PARTS = 0x2,
  };

  // Which parts of the look are the entry's own: 0x1 to 0x10 the box-style members in their bit
  // order, 0x8000 the box shadow; the others, and all of an entry without a source, the legend's.
  int32_t entryParts = 0;
  XPtr<vlx::XObj> entrySource;  // the conditional-format item explained

  explicit CDrawingLegendItemStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static constexpr int32_t kOwnShadow = 0x8000;

  static std::span<const vlx::CFieldRule<CDrawingLegendItemStyle>> Fields();
};
