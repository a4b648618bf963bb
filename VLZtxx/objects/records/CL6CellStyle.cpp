#include "VLZtxx/records/CL6CellStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CL6CellStyle>> CL6CellStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CL6CellStyle> kFields[] = {
      Field1<&CL6CellStyle::cellParam3>(M_CELL_PARAM3),
      Field1<&CL6CellStyle::cellParam2>(M_CELL_PARAM2),
      Field1<&CL6CellStyle::cellParam1>(M_CELL_PARAM1),
  };
  return kFields;
}

namespace {
using StoredCL6CellStyle = vlx::CStoredForm<&CL6CellStyle::members, &CL6CellStyle::cellParam1,
                                            &CL6CellStyle::cellParam2, &CL6CellStyle::cellParam3>;
}  // namespace

size_t CL6CellStyle::StoredSize() { return StoredCL6CellStyle::kSize; }
void CL6CellStyle::WriteStored(CByteWriter& out) const { StoredCL6CellStyle::Write(out, *this); }
bool CL6CellStyle::ReadStored(const BYTE* data, size_t length) { return StoredCL6CellStyle::Read(data, length, *this); }
