// The style properties of a layout item and how they map onto its format records.
#include <span>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/boxlayout/CL6Item.h"
#include "charts/boxlayout/L6Styles.h"
#include "charts/designs/DesignDefaults.h"
#include "charts/formats/CPictureUrl.h"
#include "vlx/XCast.h"
#include "vlx/XChReports.h"

namespace vlx {

namespace {

constexpr LONG kRefused = -4;

struct Part {
  CL6Item::ERecord record;
  LONG classId;
  LONG valueId;
  LONG members;
};

// The records each kind reaches; text kinds only on text-type items.
std::span<const Part> partsOf(LONG kind) {
  static const Part box[] = {{CL6Item::kBackground, kBckFmtClass, 186, 0x02}};
  static const Part shadow[] = {{CL6Item::kShadow, kShadowFmtClass, 202, 0x3F}};
  static const Part text[] = {{CL6Item::kFont, kFontFmtClass, 106, 0x41}, {CL6Item::kTextFormat, kTextFmtClass, 122, 0x3BE}};
  static const Part textShadow[] = {{CL6Item::kTextShadow, kShadowFmtClass, 90, 0x3F}};
  static const Part image[] = {{CL6Item::kPictureFormat, kPictureFmtClass, 42, 0x0E},
                               {CL6Item::kPictureBack, kBckFmtClass, 298, 0x80},
                               {CL6Item::kPictureFrame, kBoxFmtClass, 314, 0x70}};
  static const Part imageShadow[] = {{CL6Item::kPictureShadow, kShadowFmtClass, 330, 0x3F}};
  switch (kind) {
    case XP_BOX: return box;
    case XP_BOX_SHADOW: return shadow;
    case XP_TEXT: return text;
    case XP_TEXT_SHADOW: return textShadow;
    case XP_IMAGE: return image;
    case XP_IMAGE_SHADOW: return imageShadow;
    default: return {};
  }
}

constexpr LONG kEdgeMembers = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
// What the default frame of an item answers of a box record.
constexpr LONG kFrameMembers = CBoxStyle::M_SHAPE | kEdgeMembers;
constexpr LONG kEdgeIds[] = {234, 250, 266, 282};

struct FlagBit {
  LONG member;
  DWORD flag;
};
constexpr FlagBit kFlagBits[] = {{CL6ItemStyle::M_LABEL_SHOWN, 0x4000}, {CL6ItemStyle::M_FLAG13, 0x2000},
                                 {CL6ItemStyle::M_FLAG12, 0x1000},      {CL6ItemStyle::M_TRUNCATED, 0x8000},
                                 {CL6ItemStyle::M_FLAG16, 0x10000}};

void fillFrom(CDataUnknown* record, XProperty* property) {
  if (!record) return;
  XVariant value;
  value.SetObject(property);
  record->GetValue(value);
}

bool isTextKind(LONG kind) { return kind == XP_TEXT || kind == XP_TEXT_SHADOW; }

}  // namespace

bool CL6Item::GetStyle(CStyle* record) {
  return GetL6Style<CL6ItemStyle, XP_L6_ITEM>(*this, record) || GetL6Style<CTextStyle, XP_TEXT>(*this, record) ||
         GetL6Style<CShadowStyle, XP_TEXT_SHADOW>(*this, record);
}

bool CL6Item::SetStyle(CStyle* record) {
  if (!IsEditable()) return false;
  return SetL6Style<CL6ItemStyle>(*this, XP_L6_ITEM, record) || SetL6Style<CTextStyle>(*this, XP_TEXT, record) ||
         SetL6Style<CShadowStyle>(*this, XP_TEXT_SHADOW, record);
}

void CL6Item::readItemStyle(CL6ItemStyle& style, LONG asked) const {
  style.itemFlags = 0;
  for (const FlagBit& bit : kFlagBits)
    if (asked & bit.member) style.itemFlags |= m_flags & bit.flag;
  if (asked & CL6ItemStyle::M_ITEM_REF)
    style.itemRef = XPtr<XObj>(m_records[kPictureSource] ? static_cast<XDataUnknown*>(m_records[kPictureSource].get()) : nullptr);
  if (asked & CL6ItemStyle::M_ITEM_OBJECT)
    style.itemObject = XPtr<XObj>(m_profile ? static_cast<XDataUnknown*>(m_profile.get()) : nullptr);
  style.members = asked;
}

bool CL6Item::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const LONG kind = property->GetPropId();
  const LONG asked = property->GetMembers() ? property->GetMembers() : property->GetAllMembers();
  if (auto* item = XCast<CL6ItemStyle>(property)) return readItemStyle(*item, asked), true;
  if (partsOf(kind).empty()) return CDataUnknown::ReadProp(property, 0);
  if (isTextKind(kind) && !IsTextType()) {
    property->SetMembers(0);
    FillDesignDefaults(property, m_pFactory ? m_pFactory->GetProject() : nullptr);
    property->SetMembers(property->GetMembers() & asked);
    return true;
  }
  property->SetMembers(asked);
  // The default frame is made from the design defaults: only worth it when its members are asked.
  if (kind == XP_BOX && (asked & kFrameMembers)) fillFrom(DefaultFrame().get(), property);
  for (const Part& part : partsOf(kind)) fillFrom(m_records[part.record].get(), property);
  return true;
}

void CL6Item::writeItemStyle(const CL6ItemStyle& style) {
  for (const FlagBit& bit : kFlagBits) {
    if (!(style.members & bit.member)) continue;
    const bool on = (style.itemFlags & bit.flag) && (bit.flag != kLabelFlag || m_type == kL6FieldItem);
    m_flags = on ? m_flags | bit.flag : m_flags & ~bit.flag;
  }
  if (style.members & CL6ItemStyle::M_ITEM_REF) {
    auto* picture = XCast<CPictureUrl>(style.itemRef.get());
    const bool ours = picture && picture->GetFactory() == m_pFactory;
    XPtr<XDataUnknown> record;
    if (ours) record = XPtr<XDataUnknown>(static_cast<XDataUnknown*>(picture));
    else if (auto* project = m_pFactory ? XCast<CDataUnknown>(m_pFactory->GetProjectObject()) : nullptr)
      project->GetSubObject(kPictureUrlClass, 0, &record);
    m_records[kPictureSource] = XPtr<CDataUnknown>(XCast<CDataUnknown>(record.get()));
  }
  if (style.members & CL6ItemStyle::M_ITEM_OBJECT) {
    auto* profile = XCast<CDataUnknown>(style.itemObject.get());
    // A profile of another project is none of this item's.
    m_profile = XPtr<CDataUnknown>(profile && profile->GetFactory() == m_pFactory ? profile : nullptr);
  }
}

void CL6Item::WriteProp(XProperty* property) {
  if (!property) return;
  // A layout that boxes share changes only while it is designed, through a box's own copy; a
  // write at any other time is refused rather than answered as done.
  if (!IsEditable()) {
    if (m_pFactory && property->GetMembers()) m_pFactory->SetStatus(kRefused, false);
    return;
  }
  if (auto* item = XCast<CL6ItemStyle>(property)) return writeItemStyle(*item);
  const LONG kind = property->GetPropId();
  if (isTextKind(kind) && !IsTextType()) return;
  for (const Part& part : partsOf(kind))
    ApplyProp(property, m_records[part.record].get(), part.valueId, part.classId, part.members);
}

bool CL6Item::GetEdgeStyle(LONG edge, CBoxStyle& style) {
  const LONG asked = style.members & kEdgeMembers;
  style.members = 0;
  if (!asked || edge < 1 || edge > 4 || !m_records[kLeftEdge + edge - 1]) return false;
  CScopedProp<CBoxStyle, XP_BOX> filled;
  filled.SetMembers(asked);
  fillFrom(m_records[kLeftEdge + edge - 1].get(), &filled);
  style.style = filled.style;
  style.lineColor = filled.lineColor;
  style.lineStyle = filled.lineStyle;
  style.members = filled.members & asked;
  return true;
}

void CL6Item::SetEdgeStyle(LONG edge, const CBoxStyle& style) {
  const LONG given = style.members & kEdgeMembers;
  XPtr<XProperty> box;
  if (!given || edge < 1 || edge > 4 || !XCreateProp(&box, XP_BOX)) return;
  auto& edgeStyle = dynamic_cast<CBoxStyle&>(*box);
  edgeStyle.style = style.style;
  edgeStyle.lineColor = style.lineColor;
  edgeStyle.lineStyle = style.lineStyle;
  edgeStyle.members = given;
  ApplyProp(box.get(), m_records[kLeftEdge + edge - 1].get(), kEdgeIds[edge - 1], kBoxFmtClass, 0x1F);
}

LONG CL6Item::GetProfile(XChProfile** profile) {
  XPtr<XChProfile> held(m_profile ? static_cast<XObj*>(static_cast<XDataUnknown*>(m_profile.get())) : nullptr);
  if (!held) return XNoInterface(profile), -1;
  if (profile) XObjCopyRef(held.get(), profile);
  return held->GetId();
}

bool CL6Item::GetPictureShadow(CShadowStyle& style) { return GetL6Look<kL6PictureShadowLook>(*this, style); }
void CL6Item::SetPictureShadow(const CShadowStyle& style) { SetL6Look(*this, kL6PictureShadowLook, style); }
bool CL6Item::GetImageStyle(CZtImageStyle& style) { return GetL6Look<kL6ImageLook>(*this, style); }
void CL6Item::SetImageStyle(const CZtImageStyle& style) { SetL6Look(*this, kL6ImageLook, style); }
bool CL6Item::GetBackground(CBoxStyle& style) { return GetL6Look<kL6BackgroundLook>(*this, style); }
void CL6Item::SetBackground(const CBoxStyle& style) { SetL6Look(*this, kL6BackgroundLook, style); }
bool CL6Item::GetShadow(CShadowStyle& style) { return GetL6Look<kL6ShadowLook>(*this, style); }
void CL6Item::SetShadow(const CShadowStyle& style) { SetL6Look(*this, kL6ShadowLook, style); }

}  // namespace vlx
