#pragma once
// The box-content layouts of a box (kind XP_L6_POS).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XPtr.h"

class CL6PosStyle : public vlx::CStyleRecord<CL6PosStyle, 0x3> {
public:
  enum EMember : LONG {
    M_LAYOUT = 0x1,
    M_LAYOUT2 = 0x2,
  };

  // Shared, compared by identity: a record without layouts equals another without layouts.
  XPtr<vlx::XObj> layout;
  XPtr<vlx::XObj> layout2;

  explicit CL6PosStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CL6PosStyle>> Fields();
};
