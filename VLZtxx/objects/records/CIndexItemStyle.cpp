#include "VLZtxx/records/CIndexItemStyle.h"

std::span<const vlx::CFieldRule<CIndexItemStyle>> CIndexItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CIndexItemStyle> kFields[] = {
      Field1<&CIndexItemStyle::param>(M_PARAM),
      Field1<&CIndexItemStyle::fill1>(M_FILL1),
      Field1<&CIndexItemStyle::fill2>(M_FILL2),
  };
  return kFields;
}
