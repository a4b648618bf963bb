#include "VLZtxx/records/CAuxLineStyle.h"

std::span<const vlx::CFieldRule<CAuxLineStyle>> CAuxLineStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CAuxLineStyle> kFields[] = {
      Field1<&CAuxLineStyle::auxFlag>(M_AUX_FLAG),
      Field1<&CAuxLineStyle::displacement>(M_DISPLACEMENT),
      Field1<&CAuxLineStyle::edgeOne>(M_EDGE_ONE),
      Field1<&CAuxLineStyle::positionOne, field::Identity>(M_POSITION_ONE),
      Field1<&CAuxLineStyle::edgeTwo>(M_EDGE_TWO),
      Field1<&CAuxLineStyle::positionTwo, field::Identity>(M_POSITION_TWO),
  };
  return kFields;
}
