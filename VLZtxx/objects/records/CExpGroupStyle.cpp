#include "VLZtxx/records/CExpGroupStyle.h"

#include "expression/Expression.h"

CExpGroupStyle::CExpGroupStyle(LONG requested) : CStyleRecord(requested) {}
CExpGroupStyle::CExpGroupStyle(const CExpGroupStyle& other) = default;
CExpGroupStyle& CExpGroupStyle::operator=(const CExpGroupStyle& other) = default;
CExpGroupStyle::~CExpGroupStyle() = default;

std::span<const vlx::CFieldRule<CExpGroupStyle>> CExpGroupStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CExpGroupStyle> kFields[] = {
      Field1<&CExpGroupStyle::expression, field::Identity>(M_EXPRESSION),
      Field1<&CExpGroupStyle::displayOptions>(M_DISPLAY_OPTIONS),
      Field1<&CExpGroupStyle::active>(M_ACTIVE),
  };
  return kFields;
}
