#include "orgdata/groups/CIndexItem.h"

#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/groups/FormatFill.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kPictureType = 5;
constexpr LONG kSecondBuiltIn = -2;
constexpr DWORD kShadowsFrom = 0x700F2;

struct RefId {
  LONG valueId;
  CIndexItem::ERef ref;
  LONG classId;
};

// Pairs of ids write one member: the id only decides the class the object is looked up in.
constexpr RefId kRefIds[] = {
    {138, CIndexItem::rFill1, kBckFmtClass},       {122, CIndexItem::rFill2, kBckFmtClass},
    {42, CIndexItem::rLabelFont, kFontFmtClass},   {58, CIndexItem::rLabelFormat, kTextFmtClass},
    {154, CIndexItem::rLabelShadow, kShadowFmtClass}, {106, CIndexItem::rPicture, kPictureFmtClass},
    {74, CIndexItem::rValueFont, kFontFmtClass},   {186, CIndexItem::rValueFont, kBckFmtClass},
    {90, CIndexItem::rValueFormat, kTextFmtClass}, {202, CIndexItem::rValueFormat, kBoxFmtClass},
    {170, CIndexItem::rValueShadow, kShadowFmtClass}, {218, CIndexItem::rValueShadow, kShadowFmtClass},
};

LONG IdOf(XDataUnknown* object) { return object ? object->GetKey() : -1; }

}  // namespace

XPtr<XChFieldDef> CIndexItem::fieldDef() {
  XPtr<XChFieldDef> field;
  if (XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr) project->GetFieldDef(m_key, &field);
  return field;
}

void CIndexItem::announce(DWORD code) {
  if (m_pFactory && m_pOwner) m_pFactory->NotifyChanged(m_pOwner, code);
}

bool CIndexItem::GetIndexItemStyle(CIndexItemStyle& style) {
  XPtr<CPropT<CIndexItemStyle, XP_INDEX_ITEM>> read;
  if (!CPropT<CIndexItemStyle, XP_INDEX_ITEM>::Create(&read) || !ReadProp(read.get(), 0)) return false;
  style = *read;
  style.members = read->members;
  return true;
}

LONG CIndexItem::GetPropIds(const EXProperty** ids) {
  XPtr<XChFieldDef> field = fieldDef();
  return XGetIndexItemPropIds(ids, field ? static_cast<LONG>(field->GetSchema() & 0xFF) : 0);
}

CString CIndexItem::GetName() {
  if (CDataTNamed::HasName()) return CDataTNamed::GetName();
  XPtr<XChFieldDef> field = fieldDef();
  auto* data = field ? dynamic_cast<CDataUnknown*>(field.get()) : nullptr;
  return data ? data->GetName() : CString();
}

bool CIndexItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const LONG kind = property->GetPropId();
  const bool picture = IsPicture();
  std::vector<ERef> from;
  switch (kind) {
    case XP_LABEL_TEXT: from = {rLabelFont, rLabelFormat}; break;
    case XP_LABEL_SHADOW: from = {rLabelShadow}; break;
    case XP_TEXT: if (picture) return false; from = {rValueFont, rValueFormat}; break;
    case XP_TEXT_SHADOW: if (picture) return false; from = {rValueShadow}; break;
    case XP_IMAGE: if (!picture) return false; from = {rPicture, rValueFont, rValueFormat}; break;
    case XP_IMAGE_SHADOW: if (!picture) return false; from = {rValueShadow}; break;
    case XP_INDEX_ITEM: {
      auto* style = dynamic_cast<CIndexItemStyle*>(property);
      if (!style) return false;
      style->param = static_cast<DWORD>(m_width);
      ReadFill(m_refs[rFill1].get(), style->fill1);
      ReadFill(m_refs[rFill2].get(), style->fill2);
      property->SetMembers(CIndexItemStyle::kAllMembers);
      return true;
    }
    default: return false;
  }
  std::vector<XDataUnknown*> records;
  for (ERef ref : from) records.push_back(m_refs[ref].get());
  FillFromRecords(property, records);
  return true;
}

void CIndexItem::WriteProp(XProperty* property) {
  if (!property) return;
  const bool picture = IsPicture();
  switch (property->GetPropId()) {
    case XP_LABEL_TEXT: ApplyProp(property, nullptr, 42, kFontFmtClass, 0x41); ApplyProp(property, nullptr, 58, kTextFmtClass, 0x3BE); break;
    case XP_LABEL_SHADOW: ApplyProp(property, nullptr, 154, kShadowFmtClass, 0x3F); break;
    case XP_TEXT:
      if (!picture) ApplyProp(property, nullptr, 74, kFontFmtClass, 0x41), ApplyProp(property, nullptr, 90, kTextFmtClass, 0x3BE);
      break;
    case XP_TEXT_SHADOW: if (!picture) ApplyProp(property, nullptr, 170, kShadowFmtClass, 0x3F); break;
    case XP_IMAGE:
      if (picture) {
        ApplyProp(property, nullptr, 106, kPictureFmtClass, 0xE);
        ApplyProp(property, nullptr, 186, kBckFmtClass, 0x80);
        ApplyProp(property, nullptr, 202, kBoxFmtClass, 0x70);
      }
      break;
    case XP_IMAGE_SHADOW: if (picture) ApplyProp(property, nullptr, 218, kShadowFmtClass, 0x3F); break;
    case XP_INDEX_ITEM:
      if (auto* style = dynamic_cast<CIndexItemStyle*>(property)) {
        const LONG members = property->GetMembers();
        const LONG width = static_cast<LONG>(style->param);
        if (members & CIndexItemStyle::M_PARAM) SetValueById(kWidthValue, &width, 0);
        if (members & CIndexItemStyle::M_FILL2) ApplyFill(this, style->fill2, 122);
        if (members & CIndexItemStyle::M_FILL1) ApplyFill(this, style->fill1, 138);
      }
      break;
    default: break;
  }
}

void CIndexItem::setRef(ERef ref, LONG valueId, LONG classId, const void* data) {
  if (SetRecordRef(*this, m_refs[ref], valueId, classId, data)) announce(kItemChanged);
}

LONG CIndexItem::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kWidthValue) {
    const LONG next = data ? StoredValue<LONG>(data) : 0;
    if (next == m_width) return 0;
    if (m_pFactory)
      m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kWidthValue,
                                                                static_cast<const void*>(&m_width),
                                                                static_cast<const void*>(&next), 0, 0);
    m_width = next;
    announce(kWidthChanged);
    return 0;
  }
  for (const RefId& entry : kRefIds)
    if (entry.valueId == valueId) return m_pFactory ? (setRef(entry.ref, valueId, entry.classId, data), 0) : 0;
  if (CDataTNamed::SetValueById(valueId, data, length) != 0) announce(kItemChanged);
  return 0;
}

void CIndexItem::applyDefaults(bool textKinds, bool pictureKinds) {
  ApplyItemDefaults(*this, fieldDef().get(), textKinds, pictureKinds);
}

bool CIndexItem::Attach() {
  DataUseGuard guard(this);
  if (!(m_pFactory && m_pFactory->IsReplaying())) {
    applyDefaults(true, true);
    auto* owner = m_pOwner;
    if (owner && owner->GetKey() == kSecondBuiltIn) {
      for (EXProperty kind : {XP_TEXT, XP_LABEL_TEXT}) {
        XPtr<XProperty> made;
        if (!XCreateProp(&made, kind)) continue;
        auto* style = dynamic_cast<CTextStyle*>(made.get());
        if (!style) continue;
        style->SetFaceName(u"Verdana");
        style->font.lfHeight = -8;
        made->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
        WriteProp(made.get());
      }
    }
  }
  return CDataTNamed::Attach();
}

void CIndexItem::DropKey() {
  if (!(m_pFactory && m_pFactory->IsReplaying()) && m_pOwner) {
    XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    m_pOwner->SetValueById(-20, &toEnd, kIndexItemClass);
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CIndexItem::dropRefs(std::initializer_list<std::pair<ERef, LONG>> refs) {
  for (const auto& [ref, valueId] : refs) {
    if (m_pFactory)
      m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), valueId,
                                                                       m_refs[ref].get(), nullptr);
    m_refs[ref].Release();
  }
}

// The field definitions keep no format records yet, so the value formats come from the
// default styles of the new kind alone.
void CIndexItem::OnFieldSchemaChanged(XChFieldDef* field, LONG oldSchema) {
  const bool now = (field->GetSchema() & 0xFF) == kPictureType, before = (oldSchema & 0xFF) == kPictureType;
  if (now == before) return;
  if (now) dropRefs({{rValueFont, 74}, {rValueFormat, 90}, {rValueShadow, 170}});
  else dropRefs({{rPicture, 106}, {rValueFont, 186}, {rValueFormat, 202}, {rValueShadow, 218}});
  applyDefaults(!now, now);
}

void CIndexItem::EnumRefs(XAction* visitor) {
  const bool newer = !visitor->GetVersion() || static_cast<LONG>(*visitor->GetVersion()) >= static_cast<LONG>(kShadowsFrom);
  XPtr<XChFieldDef> field = fieldDef();
  if (field) visitor->VisitRef(field.get());
  std::vector<ERef> refs{rFill1, rFill2, rLabelFont, rLabelFormat};
  if (IsPicture()) refs.push_back(rPicture);
  if (IsPicture() && newer) refs.insert(refs.end(), {rLabelShadow, rValueFont, rValueFormat, rValueShadow});
  if (!IsPicture()) refs.insert(refs.end(), {rValueFont, rValueFormat});
  if (!IsPicture() && newer) refs.insert(refs.end(), {rLabelShadow, rValueShadow});
  for (ERef ref : refs)
    if (m_refs[ref]) visitor->VisitRef(m_refs[ref].get());
}

void CIndexItem::Recache(XRecache* recache) {
  for (XPtr<XDataUnknown>& ref : m_refs) RemapHeld(ref, recache);
}

void CIndexItem::EnumValues(XAction* visitor) {
  const bool newer = !visitor->GetVersion() || static_cast<LONG>(*visitor->GetVersion()) >= static_cast<LONG>(kShadowsFrom);
  visitor->VisitValue(kWidthValue, &m_width, 0);
  std::vector<std::pair<LONG, ERef>> written{{122, rFill2}, {138, rFill1}, {42, rLabelFont}, {58, rLabelFormat}};
  if (IsPicture()) {
    written.emplace_back(106, rPicture);
    if (newer) written.insert(written.end(), {{154, rLabelShadow}, {186, rValueFont}, {202, rValueFormat}, {218, rValueShadow}});
  } else {
    written.insert(written.end(), {{74, rValueFont}, {90, rValueFormat}});
    if (newer) written.insert(written.end(), {{154, rLabelShadow}, {170, rValueShadow}});
  }
  for (const auto& [valueId, ref] : written) {
    const LONG id = IdOf(m_refs[ref].get());
    visitor->VisitValue(valueId, &id, 0);
  }
  CDataTNamed::EnumValues(visitor);
}

void CIndexItem::TranslateRefs(RefTranslator& translator) {
  for (ERef ref : {rLabelFont, rLabelFormat}) translator.Replace(m_refs[ref]);
  if (IsPicture()) return;
  for (ERef ref : {rValueFont, rValueFormat}) translator.Replace(m_refs[ref]);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CIndexItem, vlx::kIndexItemClass> g_indexItemCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kIndexItemClass));

}  // namespace
