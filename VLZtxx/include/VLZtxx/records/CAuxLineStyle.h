#pragma once
// Where an auxiliary line between two boxes starts and ends (kind XP_AUX_LINE).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

// The edge of a box that an auxiliary line leaves; 4 and 5 both leave downwards.
enum EBoxEdge : int32_t { EDGE_LEFT = 1, EDGE_TOP = 2, EDGE_RIGHT = 3, EDGE_BOTTOM = 4, EDGE_BOTTOM_DOWN = 5 };

class CAuxLineStyle : public vlx::CStyleRecord<CAuxLineStyle, 0xF81> {
public:
  enum EMember : LONG {
    M_AUX_FLAG = 0x1,
    M_DISPLACEMENT = 0x80,
    M_EDGE_ONE = 0x100,
    M_POSITION_ONE = 0x200,
    M_EDGE_TWO = 0x400,
    M_POSITION_TWO = 0x800,
  };

  BYTE auxFlag = 0;
  XVariant displacement;  // the course: an array of three doubles
  EBoxEdge edgeOne = EDGE_LEFT;
  XPtr<vlx::XObj> positionOne;
  EBoxEdge edgeTwo = EDGE_LEFT;
  XPtr<vlx::XObj> positionTwo;

  explicit CAuxLineStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CAuxLineStyle>> Fields();
};
