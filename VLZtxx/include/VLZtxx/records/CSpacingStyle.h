#pragma once
// The spacing between boxes, in inches (kind XP_SPACING).
#include "VLZtxx/records/CStyleRecord.h"

class CSpacingStyle : public vlx::CStyleRecord<CSpacingStyle, 0x1F> {
public:
  enum EMember : LONG {
    M_TOP_SPACING = 0x1,
    M_BOTTOM_SPACING = 0x2,
    M_HORIZ_SPACING = 0x4,
    M_VERT_SPACING = 0x8,
    M_GRP_DISTANCE = 0x10,
  };

  double topSpacing = 0.0;
  double bottomSpacing = 0.0;
  double horizSpacing = 0.0;
  double vertSpacing = 0.0;
  double grpDistance = 0.0;

  explicit CSpacingStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CSpacingStyle>> Fields();
};
