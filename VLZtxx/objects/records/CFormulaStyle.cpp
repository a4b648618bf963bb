#include "VLZtxx/records/CFormulaStyle.h"

#include "expression/Expression.h"

CFormulaStyle::CFormulaStyle(LONG requested) : CStyleRecord(requested) {}
CFormulaStyle::CFormulaStyle(const CFormulaStyle& other) = default;
CFormulaStyle& CFormulaStyle::operator=(const CFormulaStyle& other) = default;
CFormulaStyle::~CFormulaStyle() = default;

std::span<const vlx::CFieldRule<CFormulaStyle>> CFormulaStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CFormulaStyle> kFields[] = {
      Field1<&CFormulaStyle::excludeEmpty>(M_EXCLUDE_EMPTY),
      Field1<&CFormulaStyle::excludeZero>(M_EXCLUDE_ZERO),
      Field1<&CFormulaStyle::expression, field::Identity>(M_EXPRESSION),
      Field1<&CFormulaStyle::ignoreSelectedGroup>(M_IGNORE_SELECTED_GROUP),
      Field1<&CFormulaStyle::duplicates>(M_DUPLICATES),
      Field1<&CFormulaStyle::assistants>(M_ASSISTANTS),
      Field<CFormulaStyle, Member<&CFormulaStyle::function>, Member<&CFormulaStyle::range>, Member<&CFormulaStyle::fieldRef, field::Identity>>(M_FUNCTION),
      Field<CFormulaStyle, Member<&CFormulaStyle::numberKey>, Member<&CFormulaStyle::number, field::Strict23>, Member<&CFormulaStyle::lowerBound, field::Strict23>, Member<&CFormulaStyle::upperBound, field::Strict23>>(M_NUMBER),
  };
  return kFields;
}
