#pragma once
// A layout object of a box (kind XP_L5_POS).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XPtr.h"

class CL5PosStyle : public vlx::CStyleRecord<CL5PosStyle, 0x1> {
public:
  enum EMember : LONG {
    M_LAYOUT = 0x1,
  };

  XPtr<vlx::XObj> layout;  // shared, compared by identity

  explicit CL5PosStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CL5PosStyle>> Fields();
};
