#include "VLZtxx/records/CChartStyle.h"

namespace {
// The arrow colours count only while the arrow does not take the box's colours.
bool SameArrowColors(const CChartStyle& a, const CChartStyle& b, vlx::EFieldTest) {
  return a.useBoxColors != 0 || (a.arrowFillColor == b.arrowFillColor && a.arrowBorderColor == b.arrowBorderColor);
}
}  // namespace

std::span<const vlx::CFieldRule<CChartStyle>> CChartStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CChartStyle> kFields[] = {
      Field1<&CChartStyle::chartFlag0>(M_CHART_FLAG0),
      Field1<&CChartStyle::chartFlag1>(M_CHART_FLAG1),
      Field1<&CChartStyle::mapOrientation>(M_MAP_ORIENTATION),
      Field1<&CChartStyle::boxAlignment>(M_BOX_ALIGNMENT),
      Field1<&CChartStyle::arrowStyle>(M_ARROW_STYLE),
      Field<CChartStyle, Member<&CChartStyle::useBoxColors>, Member<&CChartStyle::arrowFillColor, field::Ignore>, Member<&CChartStyle::arrowBorderColor, field::Ignore>, Check<&SameArrowColors>>(M_USE_BOX_COLORS),
      Field1<&CChartStyle::drillLabel>(M_DRILL_LABEL),
      Field1<&CChartStyle::labelRight>(M_LABEL_RIGHT),
      Field1<&CChartStyle::dottedReport>(M_DOTTED_REPORT),
      Field<CChartStyle, Member<&CChartStyle::dottedField1, field::Identity>, Member<&CChartStyle::dottedField2, field::Identity>>(M_DOTTED_FIELDS),
  };
  return kFields;
}
