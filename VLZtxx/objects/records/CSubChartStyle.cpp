#include "VLZtxx/records/CSubChartStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CSubChartStyle>> CSubChartStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CSubChartStyle> kFields[] = {
      Field1<&CSubChartStyle::pageFlags, field::Part<F_CENTER_HORIZONTALLY>>(M_CENTER_HORIZONTALLY),
      Field1<&CSubChartStyle::pageFlags, field::Part<F_CENTER_VERTICALLY>>(M_CENTER_VERTICALLY),
      Field1<&CSubChartStyle::margins, field::Near>(M_MARGINS),
      Field1<&CSubChartStyle::printableSize, field::Near>(M_PRINTABLE_SIZE),
      Field1<&CSubChartStyle::chartOffset, field::Near>(M_CHART_OFFSET),
      Field1<&CSubChartStyle::pageFlags, field::Part<kPageOptions>>(M_PAGE_OPTIONS),
      Field1<&CSubChartStyle::orientation>(M_ORIENTATION),
      Field<CSubChartStyle, Member<&CSubChartStyle::paperSize>,
            CustomSize<&CSubChartStyle::paperSize, &CSubChartStyle::paperExtent>>(M_PAPER_SIZE),
      Field1<&CSubChartStyle::printMargins, field::Near>(M_PRINT_MARGINS),
      Field1<&CSubChartStyle::pageOverlap, field::Near>(M_PAGE_OVERLAP),
      Field1<&CSubChartStyle::pageAcross>(M_PAGE_ACROSS),
      Field1<&CSubChartStyle::pageDown>(M_PAGE_DOWN),
      Field1<&CSubChartStyle::scale>(M_SCALE),
      Field1<&CSubChartStyle::masterScale>(M_MASTER_SCALE),
  };
  return kFields;
}

namespace {
using StoredCSubChartStyle =
    vlx::CStoredForm<&CSubChartStyle::members, &CSubChartStyle::pageFlags, &CSubChartStyle::margins,
                     &CSubChartStyle::printableSize, &CSubChartStyle::chartOffset, &CSubChartStyle::orientation,
                     &CSubChartStyle::paperSize, &CSubChartStyle::paperExtent, &CSubChartStyle::printMargins,
                     &CSubChartStyle::pageOverlap, &CSubChartStyle::pageAcross, &CSubChartStyle::pageDown,
                     &CSubChartStyle::scale, &CSubChartStyle::masterScale>;
}  // namespace

size_t CSubChartStyle::StoredSize() { return StoredCSubChartStyle::kSize; }
void CSubChartStyle::WriteStored(CByteWriter& out) const { StoredCSubChartStyle::Write(out, *this); }
bool CSubChartStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCSubChartStyle::Read(data, length, *this);
}
