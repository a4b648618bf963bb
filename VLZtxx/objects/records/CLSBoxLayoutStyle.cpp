#include "VLZtxx/records/CLSBoxLayoutStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CLSBoxLayoutStyle>> CLSBoxLayoutStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CLSBoxLayoutStyle> kFields[] = {
      Field<CLSBoxLayoutStyle,
            Nested<&CLSBoxLayoutStyle::margins, &CDoubleRect::top, field::Split<field::Near, field::Coarse>>>(
          M_TOP_MARGIN),
      Field<CLSBoxLayoutStyle,
            Nested<&CLSBoxLayoutStyle::margins, &CDoubleRect::left, field::Split<field::Near, field::Coarse>>>(
          M_LEFT_MARGIN),
      Field<CLSBoxLayoutStyle,
            Nested<&CLSBoxLayoutStyle::margins, &CDoubleRect::right, field::Split<field::Near, field::Coarse>>>(
          M_RIGHT_MARGIN),
      Field<CLSBoxLayoutStyle,
            Nested<&CLSBoxLayoutStyle::margins, &CDoubleRect::bottom, field::Split<field::Near, field::Coarse>>>(
          M_BOTTOM_MARGIN),
      Field1<&CLSBoxLayoutStyle::rowCount>(M_ROW_COUNT),
      Field1<&CLSBoxLayoutStyle::columnCount>(M_COLUMN_COUNT),
      Field1<&CLSBoxLayoutStyle::lsParam3>(M_LS_PARAM3),
      Field1<&CLSBoxLayoutStyle::lsParam4>(M_LS_PARAM4),
      Field1<&CLSBoxLayoutStyle::lsParam5>(M_LS_PARAM5),
  };
  return kFields;
}

namespace {
using StoredCLSBoxLayoutStyle =
    vlx::CStoredForm<&CLSBoxLayoutStyle::members, &CLSBoxLayoutStyle::margins, &CLSBoxLayoutStyle::rowCount,
                     &CLSBoxLayoutStyle::columnCount, &CLSBoxLayoutStyle::lsParam3, &CLSBoxLayoutStyle::lsParam4,
                     &CLSBoxLayoutStyle::lsParam5>;
}  // namespace

size_t CLSBoxLayoutStyle::StoredSize() { return StoredCLSBoxLayoutStyle::kSize; }
void CLSBoxLayoutStyle::WriteStored(CByteWriter& out) const { StoredCLSBoxLayoutStyle::Write(out, *this); }
bool CLSBoxLayoutStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCLSBoxLayoutStyle::Read(data, length, *this);
}
