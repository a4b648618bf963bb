#include "VLZtxx/records/CL6CellStyle.h"

std::span<const vlx::CFieldRule<CL6CellStyle>> CL6CellStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CL6CellStyle> kFields[] = {
      Field1<&CL6CellStyle::cellParam3>(M_CELL_PARAM3),
      Field1<&CL6CellStyle::cellParam2>(M_CELL_PARAM2),
      Field1<&CL6CellStyle::cellParam1>(M_CELL_PARAM1),
  };
  return kFields;
}
