#include "VLZtxx/records/PictureToImage.h"

CZtImageStyle ImageStyleFromPicture(const CPictureStyle& picture) {
  CZtImageStyle style(0);
  if (picture.members & (CPictureStyle::M_PERCENT | CPictureStyle::M_TARGET_SIZE)) {
    if (picture.placement & CPictureStyle::F_PERCENT) {
      style.sizeMode = 1, style.scale = picture.targetSize;
    } else {
      style.sizeMode = 2;
      style.rect = {0.0, 0.0, picture.targetSize.first, picture.targetSize.second};
    }
    style.members |= CZtImageStyle::M_SIZE;
  }
  if (picture.members & CPictureStyle::M_STRETCHED) {
    style.keepAspectRatio = !(picture.placement & CPictureStyle::F_STRETCHED);
    style.members |= CZtImageStyle::M_KEEP_ASPECT_RATIO;
  }
  if (picture.members & CPictureStyle::M_ALIGNMENT) {
    style.align = static_cast<BYTE>(picture.placement & CPictureStyle::kAlignment);
    style.members |= CZtImageStyle::M_ALIGN;
  }
  return style;
}

