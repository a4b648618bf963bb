#include "VLZtxx/records/CL6BoxLayoutStyle.h"

std::span<const vlx::CFieldRule<CL6BoxLayoutStyle>> CL6BoxLayoutStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CL6BoxLayoutStyle> kFields[] = {
      Field<CL6BoxLayoutStyle, Nested<&CL6BoxLayoutStyle::margins, &CDoubleRect::left, field::Coarse>>(M_LEFT_MARGIN),
      Field<CL6BoxLayoutStyle, Nested<&CL6BoxLayoutStyle::margins, &CDoubleRect::top, field::Coarse>>(M_TOP_MARGIN),
      Field<CL6BoxLayoutStyle, Nested<&CL6BoxLayoutStyle::margins, &CDoubleRect::right, field::Coarse>>(M_RIGHT_MARGIN),
      Field<CL6BoxLayoutStyle, Nested<&CL6BoxLayoutStyle::margins, &CDoubleRect::bottom, field::Coarse>>(M_BOTTOM_MARGIN),
      Field1<&CL6BoxLayoutStyle::l6Param1>(M_L6_PARAM1),
      Field1<&CL6BoxLayoutStyle::l6Param2>(M_L6_PARAM2),
      Field1<&CL6BoxLayoutStyle::rowCount>(M_ROW_COUNT),
      Field1<&CL6BoxLayoutStyle::columnCount>(M_COLUMN_COUNT),
      Field<CL6BoxLayoutStyle, Member<&CL6BoxLayoutStyle::columnMode>, Member<&CL6BoxLayoutStyle::columnWidths>>(M_COLUMNS),
  };
  return kFields;
}
