#include "VLZtxx/records/CSplitStyle.h"

std::span<const vlx::CFieldRule<CSplitStyle>> CSplitStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CSplitStyle> kFields[] = {
      Field1<&CSplitStyle::splitMode>(M_SPLIT_MODE),
      Field1<&CSplitStyle::splitValue>(M_SPLIT_VALUE),
      Field1<&CSplitStyle::splitRef, field::Identity>(M_SPLIT_REF),
      Field1<&CSplitStyle::splitParam>(M_SPLIT_PARAM),
  };
  return kFields;
}
