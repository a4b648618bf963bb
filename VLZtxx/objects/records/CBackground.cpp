#include "VLZtxx/records/CBackground.h"

#include "VLZtxx/records/CFieldRule.h"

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

namespace {
using namespace vlx;
using Rule = CFieldRule<CBackground>;

constexpr Rule kSolid = Field1<&CBackground::color>(0);
constexpr Rule kGradient =
    Field<CBackground, Member<&CBackground::fillFlags>, Member<&CBackground::color>, Member<&CBackground::gradStyle>,
          Member<&CBackground::gradType>, Member<&CBackground::gradVar>, Member<&CBackground::gradColor2>>(0);
constexpr Rule kImage =
    Field<CBackground, Member<&CBackground::fillFlags, field::Part<CBackground::kAlignToField | CBackground::kAlignToBox>>,
          Member<&CBackground::color>, Member<&CBackground::imageFlags, field::Part<kImageFlagsCompared>>,
          Member<&CBackground::imageSize, field::Near>, Member<&CBackground::picture, field::Identity>>(0);

const Rule* RuleOf(int32_t kind) {
  switch (kind) {
    case CBackground::STYLE_SIMPLE: return &kSolid;
    case CBackground::STYLE_GRADIENT: return &kGradient;
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE: return &kImage;
    default: return nullptr;
  }
}
}  // namespace

// A fill compares the members of its kind; a fill of no kind equals one of no kind only.
bool operator==(const CBackground& a, const CBackground& b) {
  if (a.style != b.style) return false;
  if (a.style == CBackground::STYLE_NONE) return true;
  const Rule* rule = RuleOf(a.style);
  return rule && rule->same(a, b, EFieldTest::Equality);
}
