#include "VLZtxx/records/CFormula6.h"

#include "expression/Expression.h"

namespace {
// The digits count only when both records round.
bool SameRoundDigits(const CFormula6& a, const CFormula6& b, vlx::EFieldTest) {
  return a.roundMode == 0 || b.roundMode == 0 || a.roundDigits == b.roundDigits;
}
}  // namespace

CFormula6::CFormula6(LONG requested) : CStyleRecord(requested) {}
CFormula6::CFormula6(const CFormula6& other) = default;
CFormula6& CFormula6::operator=(const CFormula6& other) = default;
CFormula6::~CFormula6() = default;

std::span<const vlx::CFieldRule<CFormula6>> CFormula6::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CFormula6> kFields[] = {
      Field1<&CFormula6::duplicates>(M_DUPLICATES),
      Field1<&CFormula6::assistants>(M_ASSISTANTS),
      Field1<&CFormula6::ignoreSelectedGroup>(M_IGNORE_SELECTED_GROUP),
      Field1<&CFormula6::excludeEmpty>(M_EXCLUDE_EMPTY),
      Field1<&CFormula6::excludeZero>(M_EXCLUDE_ZERO),
      Field<CFormula6, Member<&CFormula6::hasExpression>, Member<&CFormula6::expression, field::Identity>>(M_EXPRESSION),
      Field<CFormula6, Member<&CFormula6::function>, Member<&CFormula6::range>, Member<&CFormula6::arguments>>(M_FUNCTION),
      Field1<&CFormula6::valueMap, field::Identity>(M_VALUE_MAP),
      Field<CFormula6, Member<&CFormula6::lowerBound, field::Strict23>, Member<&CFormula6::upperBound, field::Strict23>>(M_BOUNDS),
      Field<CFormula6, Member<&CFormula6::roundMode>, Member<&CFormula6::roundDigits, field::Ignore>, Check<&SameRoundDigits>>(M_ROUND),
  };
  return kFields;
}
