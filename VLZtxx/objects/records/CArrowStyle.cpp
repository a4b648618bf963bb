#include "VLZtxx/records/CArrowStyle.h"

#include "VLZtxx/records/CFieldRule.h"

bool operator==(const CArrowStyle& a, const CArrowStyle& b) {
  using namespace vlx;
  using Dimensions = CFieldRule<CArrowStyle>;
  static constexpr Dimensions kArrow = Field<CArrowStyle, Member<&CArrowStyle::height, field::Near>,
                                             Member<&CArrowStyle::length, field::Near>,
                                             Member<&CArrowStyle::offset, field::Near>>(1);
  if (a.arrowKind != b.arrowKind) return false;
  switch (a.arrowKind) {
    case 0: return true;
    case 1: return kArrow.same(a, b, EFieldTest::Equality);
    default: return false;
  }
}
