#include "charts/formats/CBckFmt.h"

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/formats/CPictureUrl.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kKindId = 0x10, kColorId = 0x24, kFirstId = 0x34, kSecondId = 0x44 };
enum : DWORD { kAlignMask = 0xFF, kAspectFree = 0x100, kBySize = 0x200, kFlagBits = 0xC0 };
constexpr uint32_t kNoColor = 0xFF000000, kWhite = 0xFFFFFF;
constexpr std::pair<double, double> kDefaultSize{20.0 / 72.0, 25.0 / 72.0};
constexpr DWORD kTextureFlags = 0x21E, kPictureFlags = 0x1E;
constexpr LONG kPlacementMembers = 0x0E;

// The background group of a picture style (bit 0x80) or else of a box style (bit 0x02).
CBackground* groupOf(XProperty* property, bool asked) {
  if (auto* picture = XCast<CZtImageStyle>(property))
    return !asked || (picture->members & CZtImageStyle::M_BACKGROUND) ? &picture->background : nullptr;
  if (auto* box = XCast<CBoxStyle>(property))
    return !asked || (box->members & CBoxStyle::M_BACKGROUND) ? &box->background : nullptr;
  return nullptr;
}

XPtr<XPropT<CZtImageStyle>> placementProperty(DWORD imageFlags, std::pair<double, double> size) {
  XPtr<XPropT<CZtImageStyle>> placement(new XPropT<CZtImageStyle>());
  placement->members = kPlacementMembers;
  placement->sizeMode = (imageFlags & kBySize) ? 1 : 0;
  placement->scale = size;
  placement->rect = CDoubleRect{0.0, 0.0, size.first, size.second};
  placement->keepAspectRatio = (imageFlags & kAspectFree) ? 0 : 1;
  placement->align = static_cast<BYTE>(imageFlags & kAlignMask);
  return placement;
}

uint32_t settingsOf(const CBackground& group) {
  return static_cast<uint32_t>(group.gradVar) | (static_cast<uint32_t>(group.gradStyle) & 0x7F00) |
         (group.gradType ? 0x8000u : 0u);
}
}  // namespace

XPtr<CDataUnknown> CBckFmt::recordOf(LONG classId, LONG key) {
  XPtr<XDataUnknown> found;
  if (m_pOwner) m_pOwner->GetSubObject(classId, key, &found);
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(found.get()));
}

XPtr<CDataUnknown> CBckFmt::placementFor(DWORD imageFlags, std::pair<double, double> size) {
  XDataUnknown* record = m_pFactory ? m_pFactory->GetCached(placementProperty(imageFlags, size).get(), kPictureFmtClass) : nullptr;
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(record));
}

void CBckFmt::fill(CBackground& group) {
  group.picture = XPtr<vlxpu::IPUPicture>();
  group.style = kind();
  group.fillFlags = m_kind & kFlagBits;
  group.color = m_color;
  if (kind() == 2) {
    group.gradStyle = static_cast<int32_t>(m_first & 0x7F00);
    group.gradType = static_cast<int32_t>(m_first & 0x8000);
    group.gradVar = static_cast<uint8_t>(m_first & 0xFF);
    group.gradColor2 = m_second;
  } else if (refersToRecords()) {
    group.picture = XPtr<vlxpu::IPUPicture>(XCast<CPictureUrl>(m_picture.get()));
    XPtr<XPropT<CZtImageStyle>> placement(new XPropT<CZtImageStyle>());
    placement->members = kPlacementMembers;
    XVariant value;
    value.SetObject(placement.get());
    if (auto* record = XCast<CDataCached>(m_placement.get())) record->GetValue(value);
    const bool bySize = placement->sizeMode == 1;
    group.imageFlags = DWORD{placement->align} | (placement->keepAspectRatio ? 0u : DWORD{kAspectFree}) |
                       (bySize ? DWORD{kBySize} : 0u);
    group.imageSize = bySize ? std::pair<double, double>{0.0, 0.0}
                             : std::pair<double, double>{placement->rect.right - placement->rect.left,
                                                         placement->rect.bottom - placement->rect.top};
  }
  if (!group.picture) group.picture = XPtr<vlxpu::IPUPicture>(XCast<CPictureUrl>(recordOf(kPictureUrlClass, 0).get()));
}

bool CBckFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  CBackground* group = groupOf(property, false);
  if (!group) return false;
  auto* picture = XCast<CZtImageStyle>(property);
  auto* box = XCast<CBoxStyle>(property);
  LONG& members = picture ? picture->members : box->members;
  const LONG own = picture ? LONG{CZtImageStyle::M_BACKGROUND} : LONG{CBoxStyle::M_BACKGROUND};
  const LONG asked = members;
  members &= picture ? 0x7E : 0x1D;
  if (asked & own) {
    fill(*group);
    members |= own;
  }
  property->AllMembers = (property->AllMembers & (picture ? 0xFE : 0x1F)) | own;
  return true;
}

void CBckFmt::take(const CBackground& group) {
  const auto flags = static_cast<uint8_t>(group.fillFlags & kFlagBits);
  m_picture = m_placement = XPtr<CDataUnknown>();
  m_first = m_second = 0;
  switch (group.style) {
    case 0: m_kind = 0, m_color = kNoColor; break;
    case 1: m_kind = 1, m_color = group.color == kNoColor ? kWhite : group.color; break;
    case 2:
      m_kind = static_cast<uint8_t>(flags + 2), m_color = group.color;
      m_first = settingsOf(group), m_second = group.gradColor2;
      break;
    default:
      m_kind = static_cast<uint8_t>(flags + group.style), m_color = group.color;
      m_picture = CPictureUrl::Adopt(*this, group.picture.get());
      m_placement = placementFor(group.imageFlags, group.imageSize);
      break;
  }
}

// A fill never refuses: without a group, or with an unknown kind, it keeps what it has.
void CBckFmt::SetValue(const XVariant& value) {
  const CBackground* group = groupOf(PropertyOf(value), true);
  if (group && group->style >= 0 && group->style <= 4) take(*group);
}

bool CBckFmt::MatchesProp(XProperty* property) {
  const CBackground* group = groupOf(property, false);
  if (!group || group->style != kind()) return false;
  const bool sameFlags = (group->fillFlags & kFlagBits) == (m_kind & kFlagBits);
  switch (kind()) {
    case 0: return true;
    case 1: return group->color == m_color;
    case 2: return sameFlags && group->color == m_color && group->gradColor2 == m_second && settingsOf(*group) == m_first;
    case 3:
    case 4: {
      auto* placement = XCast<CDataCached>(m_placement.get());
      auto* picture = XCast<CPictureUrl>(group->picture.get());
      return sameFlags && group->color == m_color && picture == XCast<CPictureUrl>(m_picture.get()) &&
             placement && placement->MatchesProp(placementProperty(group->imageFlags, group->imageSize).get());
    }
    default: return false;
  }
}

size_t CBckFmt::MatchHash() { return kind() == 0 ? MixHash(kind()) : MixHash(kind(), m_color); }

size_t CBckFmt::PropertyHash(XProperty* property) {
  const CBackground* group = groupOf(property, false);
  if (!group) return 0;
  const auto kind = static_cast<uint8_t>(group->style);
  return kind == 0 ? MixHash(kind) : MixHash(kind, static_cast<uint32_t>(group->color));
}

void CBckFmt::Enumerate(XAction* visitor) {
  if (visitor && refersToRecords()) {
    visitor->VisitRef(static_cast<XDataUnknown*>(m_picture.get()));
    visitor->VisitRef(static_cast<XDataUnknown*>(m_placement.get()));
  }
  CDataCached::Enumerate(visitor);
}

void CBckFmt::WriteValues(XAction* writer) {
  writer->VisitValue(kKindId, &m_kind, 0);
  if (kind() < 1 || kind() > 4) return;
  writer->VisitValue(kColorId, &m_color, 0);
  if (kind() == 2) {
    writer->VisitValue(kFirstId, &m_first, 0);
    writer->VisitValue(kSecondId, &m_second, 0);
  } else if (kind() > 2) {
    const LONG picture = m_picture ? m_picture->GetKey() : -1;
    const LONG placement = m_placement ? m_placement->GetKey() : -1;
    writer->VisitValue(kFirstId, &picture, 0);
    writer->VisitValue(kSecondId, &placement, 0);
  }
}

void CBckFmt::resetTo(uint8_t kindByte) {
  m_kind = kindByte;
  m_picture = m_placement = XPtr<CDataUnknown>();
  m_first = m_second = 0;
  switch (kind()) {
    case 0: m_kind = 0, m_color = kNoColor; break;
    case 1: m_kind = 1, m_color = kWhite; break;
    case 2: m_color = kWhite; break;
    case 3:
    case 4:
      m_color = kWhite;
      m_picture = recordOf(kPictureUrlClass, 0);
      m_placement = placementFor(kind() == 3 ? kTextureFlags : kPictureFlags, kDefaultSize);
      break;
    default: break;
  }
}

void CBckFmt::ReadValue(LONG valueId, const void* data, LONG) {
  uint32_t number = 0;
  switch (valueId) {
    case kKindId:
      if (ReadStored(data, m_kind)) resetTo(m_kind);
      break;
    case kColorId: ReadStored(data, m_color); break;
    case kFirstId:
    case kSecondId: {
      if (!ReadStored(data, number)) break;
      const bool first = valueId == kFirstId;
      if (!refersToRecords()) {
        (first ? m_first : m_second) = number;
      } else if (auto found = recordOf(first ? kPictureUrlClass : kPictureFmtClass, static_cast<LONG>(number))) {
        (first ? m_picture : m_placement) = found;  // an unknown id keeps the default
      }
      break;
    }
    default: break;
  }
}

void CBckFmt::Recache(XRecache* mapper) {
  if (refersToRecords()) RemapHeld(m_picture, mapper);
}

}  // namespace vlx
