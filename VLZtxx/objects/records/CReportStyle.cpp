#include "VLZtxx/records/CReportStyle.h"

#include "expression/Expression.h"

namespace {
// A paper of its own (code 0) also compares its size.
bool SameCustomPaper(const CReportStyle& a, const CReportStyle& b, vlx::EFieldTest) {
  return a.paperSize != 0 || IsNearlyEqualPair(a.paperExtent, b.paperExtent);
}
}  // namespace

CReportStyle::CReportStyle(LONG requested) : CStyleRecord(requested) {}
CReportStyle::CReportStyle(const CReportStyle& other) = default;
CReportStyle& CReportStyle::operator=(const CReportStyle& other) = default;
CReportStyle::~CReportStyle() = default;

std::span<const vlx::CFieldRule<CReportStyle>> CReportStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CReportStyle> kFields[] = {
      Field1<&CReportStyle::showDetail>(M_SHOW_DETAIL),
      Field1<&CReportStyle::reportOption>(M_REPORT_OPTION),
      Field1<&CReportStyle::landscape>(M_LANDSCAPE),
      Field1<&CReportStyle::selection, field::Split<field::Never, field::Identity>>(M_SELECTION),
      Field<CReportStyle, Member<&CReportStyle::oddFill>, Member<&CReportStyle::oddExtra>>(M_ODD_FILL),
      Field<CReportStyle, Member<&CReportStyle::evenFill>, Member<&CReportStyle::evenExtra>>(M_EVEN_FILL),
      Field<CReportStyle, Member<&CReportStyle::showGrid>, Member<&CReportStyle::paperSize>, Member<&CReportStyle::paperExtent, field::Ignore>, Check<&SameCustomPaper>>(M_PAPER),
      Field<CReportStyle, Member<&CReportStyle::auxValue>, Member<&CReportStyle::auxFlag>>(M_AUX_VALUE),
      Field1<&CReportStyle::params1>(M_PARAMS1),
      Field1<&CReportStyle::params2>(M_PARAMS2),
  };
  return kFields;
}
