#include "styles/PhotoInfo.h"

#include <cmath>

#include "VLZtxx/properties/XPropAuto.h"
#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"

namespace {

constexpr DWORD kLeft = 0, kRight = 2, kCentre = 6, kDefaultAlignment = 0x1E;

const char* alignmentWord(DWORD alignment) {
  switch (alignment) {
    case kLeft: return "left";
    case kRight: return "right";
    default: return "center";
  }
}

}  // namespace

namespace ZT4_WRITE {

ChCopPhotoInfo::ChCopPhotoInfo(const CZtImageStyle& image, std::pair<double, double> targetSize)
    : m_stretched(!image.keepAspectRatio), m_alignment(kCentre), m_targetSize(targetSize) {}

bool ChCopPhotoInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopPhotoInfo*>(&other);
  return o && o->m_stretched == m_stretched && o->m_alignment == m_alignment && IsNearlyEqualPair(o->m_targetSize, m_targetSize);
}

bool ChCopPhotoInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "photoInfo", indent);
  context.SetAttribute(element, "align", alignmentWord(m_alignment));
  context.SetBoolAttribute(element, "retainAspectRatio", !m_stretched);
  xmlNodePtr size = context.CreateElement("targetSize");
  context.SetRealAttribute(size, "cx", m_targetSize.first);
  context.SetRealAttribute(size, "cy", m_targetSize.second);
  xmlAddChild(element, size);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CPht::Read(CStyleReadContext& context) {
  if (!Node()) {
    placement = kDefaultAlignment;
    targetSize = {20.0 / 72, 25.0 / 72};
    members = M_STRETCHED | M_PERCENT | M_ALIGNMENT | M_TARGET_SIZE;
    return;
  }
  std::string word;
  if (context.ReadKeyword(Node(), "@retainAspectRatio", word)) {
    if (word == "false") placement |= F_STRETCHED;
    members |= M_STRETCHED;
  }
  if (context.ReadKeyword(Node(), "@align", word)) {
    placement = (placement & ~kAlignment) | (word == "left" ? kLeft : word == "right" ? kRight : kCentre);
    members |= M_ALIGNMENT;
  }
  double cx = 0, cy = 0;
  context.ReadRealAttribute(Node(), "ztml:targetSize/@cx", cx);
  context.ReadRealAttribute(Node(), "ztml:targetSize/@cy", cy);
  if (!IsNearlyEqual(cx, 0) && !IsNearlyEqual(cy, 0)) {
    targetSize = {std::fabs(cx), std::fabs(cy)};
    placement &= ~F_PERCENT;
    members |= M_PERCENT | M_TARGET_SIZE;
  }
  if (CPht* fallback = context.photos.Default(); fallback && fallback != this) CompleteFrom(*fallback, 0);
}

void CPht::ApplyTo(CStyleReadContext& context, vlx::XObj* target) {
  XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>> image(CZtImageStyle::M_KEEP_ASPECT_RATIO);
  image.keepAspectRatio = (placement & F_STRETCHED) ? 0 : 1;
  context.Apply(&image, target);
}

}  // namespace ZT4
