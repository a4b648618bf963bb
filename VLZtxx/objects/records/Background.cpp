#include "objects/records/Background.h"

#include "vlx/XProperty.h"

namespace {
constexpr DWORD kNewTextureFlags = 0x21E;  // tiled, centred both ways
constexpr DWORD kNewPictureFlags = 0x1E;   // centred both ways
constexpr std::pair<double, double> kNewImageSize{5.0 / 18.0, 25.0 / 72.0};
constexpr DWORD kImageFlagsCompared = 0x3FF;
}  // namespace

void CBackground::SetStyle(int32_t kind) {
  style = kind;
  color = kWhite;
  switch (kind) {
    case STYLE_NONE:
      color = kNoColor;
      break;
    case STYLE_SIMPLE:
      break;
    case STYLE_GRADIENT:
      gradStyle = 0;
      gradType = 0;
      gradVar = 0;
      gradColor2 = 0;
      break;
    case STYLE_TEXTURE:
      imageFlags = kNewTextureFlags;
      imageSize = kNewImageSize;
      break;
    case STYLE_PICTURE:
      imageFlags = kNewPictureFlags;
      imageSize = kNewImageSize;
      break;
    default:
      style = STYLE_SIMPLE;
      break;
  }
  fillFlags = 0;
}

bool operator==(const CBackground& a, const CBackground& b) {
  if (a.style != b.style) return false;
  switch (a.style) {
    case CBackground::STYLE_NONE:
      return true;
    case CBackground::STYLE_SIMPLE:
      return a.color == b.color;
    case CBackground::STYLE_GRADIENT:
      return a.fillFlags == b.fillFlags && a.color == b.color && a.gradStyle == b.gradStyle &&
             a.gradType == b.gradType && a.gradVar == b.gradVar && a.gradColor2 == b.gradColor2;
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE: {
      constexpr DWORD alignBits = CBackground::kAlignToField | CBackground::kAlignToBox;
      return (a.fillFlags & alignBits) == (b.fillFlags & alignBits) && a.color == b.color &&
             (a.imageFlags & kImageFlagsCompared) == (b.imageFlags & kImageFlagsCompared) &&
             IsNearlyEqualPair(a.imageSize, b.imageSize) && a.picture == b.picture.get();  // identity of the roots
    }
    default:
      return false;
  }
}
