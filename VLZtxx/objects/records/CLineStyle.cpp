#include "VLZtxx/records/CLineStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CLineStyle>> CLineStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CLineStyle> kFields[] = {
      Field1<&CLineStyle::style>(M_STYLE),
      Field1<&CLineStyle::direction>(M_DIRECTION),
      Field1<&CLineStyle::color>(M_COLOR),
      // Intersecting keeps a width only when it is exactly the same.
      Field1<&CLineStyle::width, field::Split<field::Exact, field::Near>>(M_WIDTH),
      Field1<&CLineStyle::startArrow>(M_START_ARROW),
      Field1<&CLineStyle::endArrow>(M_END_ARROW),
      Field1<&CLineStyle::lineKind>(M_LINE_KIND),
  };
  return kFields;
}

namespace {
using StoredCLineStyle =
    vlx::CStoredForm<&CLineStyle::members, &CLineStyle::style, &CLineStyle::direction, &CLineStyle::color,
                     &CLineStyle::width, &CLineStyle::startArrow, &CLineStyle::endArrow, &CLineStyle::lineKind>;
}  // namespace

size_t CLineStyle::StoredSize() { return StoredCLineStyle::kSize; }
void CLineStyle::WriteStored(CByteWriter& out) const { StoredCLineStyle::Write(out, *this); }
bool CLineStyle::ReadStored(const BYTE* data, size_t length) { return StoredCLineStyle::Read(data, length, *this); }
