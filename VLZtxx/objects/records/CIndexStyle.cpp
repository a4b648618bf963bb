#include "VLZtxx/records/CIndexStyle.h"

std::span<const vlx::CFieldRule<CIndexStyle>> CIndexStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CIndexStyle> kFields[] = {
      Field1<&CIndexStyle::oddFill>(M_ODD_FILL),
      Field1<&CIndexStyle::evenFill>(M_EVEN_FILL),
      Field1<&CIndexStyle::showGrid>(M_SHOW_GRID),
  };
  return kFields;
}
