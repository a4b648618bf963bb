#include "VLZtxx/records/CPictureImage.h"

std::span<const vlx::CFieldRule<CPictureImage>> CPictureImage::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CPictureImage> kFields[] = {
      Field<CPictureImage, Member<&CPictureImage::storage>, Member<&CPictureImage::format>, Member<&CPictureImage::data>, Member<&CPictureImage::name>>(M_PICTURE),
  };
  return kFields;
}
