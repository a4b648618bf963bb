#pragma once
// The width of a header or footer title (kind XP_SUBTITLE).
#include "VLZtxx/records/CStyleRecord.h"

class CSubTitleStyle : public vlx::CStyleRecord<CSubTitleStyle, 0x1> {
public:
  enum EMember : LONG {
    M_WIDTH = 0x1,
  };

  double width = 0.0;

  explicit CSubTitleStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CSubTitleStyle>> Fields();
};
