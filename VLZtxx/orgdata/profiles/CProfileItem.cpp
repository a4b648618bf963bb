#include "orgdata/profiles/CProfileItem.h"

#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/XOrgProject.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/groups/FormatFill.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kPictureType = 5;
constexpr LONG kGeneralSchema = 0x101;
constexpr DWORD kNewerFrom = 0x700F2;
constexpr LONG kImageMembers = 0xFE, kShadowMembers = 0x3F;

// Which items take an id: text items, picture items, or both.
enum class ECase { kBoth, kText, kPicture };

struct RefId {
  LONG valueId;
  CProfileItem::ERef ref;
  LONG classId;
  ECase only = ECase::kBoth;
};

// Pairs of ids write one member: the id decides the class the object is looked up in, and the
// item's case the id it is written under.
constexpr RefId kRefIds[] = {
    {154, CProfileItem::rLabelFill, kBckFmtClass},      {138, CProfileItem::rValueFill, kBckFmtClass},
    {58, CProfileItem::rLabelFont, kFontFmtClass},      {74, CProfileItem::rLabelFormat, kTextFmtClass},
    {250, CProfileItem::rLabelShadow, kShadowFmtClass}, {122, CProfileItem::rPicture, kPictureFmtClass, ECase::kPicture},
    {90, CProfileItem::rValueFont, kFontFmtClass, ECase::kText},
    {282, CProfileItem::rValueFont, kBckFmtClass, ECase::kPicture},
    {106, CProfileItem::rValueFormat, kTextFmtClass, ECase::kText},
    {298, CProfileItem::rValueFormat, kBoxFmtClass, ECase::kPicture},
    {266, CProfileItem::rValueShadow, kShadowFmtClass, ECase::kText},
    {314, CProfileItem::rValueShadow, kShadowFmtClass, ECase::kPicture},
    {330, CProfileItem::rBeforeFormat, kPictureFmtClass}, {346, CProfileItem::rBeforeFill, kBckFmtClass},
    {362, CProfileItem::rBeforeFrame, kBoxFmtClass},    {378, CProfileItem::rBeforeShadow, kShadowFmtClass},
    {394, CProfileItem::rAfterFormat, kPictureFmtClass}, {410, CProfileItem::rAfterFill, kBckFmtClass},
    {426, CProfileItem::rAfterFrame, kBoxFmtClass},     {442, CProfileItem::rAfterShadow, kShadowFmtClass},
};

LONG IdOf(XObj* object) {
  auto* data = dynamic_cast<XDataUnknown*>(object);
  return data ? data->GetKey() : -1;
}

bool IsPictureObject(XObj* object) {
  auto* data = dynamic_cast<XDataUnknown*>(object);
  return data && data->GetClassId() == kPictureUrlClass;
}

// The ids of the other case name records of other classes than the item holds, and a picture
// format alone would turn the item to the other case with the looks of this one: the writer
// would store them under the ids of the item's case. Undo and redo replay what was recorded.
bool FitsCase(CProfileItem& item, const RefId& entry, const void* data) {
  XDataFactory* factory = item.GetFactory();
  if (entry.only == ECase::kBoth || factory->IsReplaying()) return true;
  if (entry.only == ECase::kText) return !item.IsPicture();
  if (!item.IsPicture()) return false;
  auto* project = dynamic_cast<CDataUnknown*>(factory->GetProjectObject());
  return entry.ref != CProfileItem::rPicture || (data && project && project->GetSubObject(kPictureFmtClass, StoredValue<LONG>(data), nullptr));
}

XDataUnknown* DataOf(XObj* object) { return dynamic_cast<XDataUnknown*>(object); }

bool Newer(XAction* visitor) { return !visitor->GetVersion() || *visitor->GetVersion() >= kNewerFrom; }

}  // namespace

XPtr<XChFieldDef> CProfileItem::fieldDef() {
  XPtr<XChFieldDef> field;
  if (XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr) project->GetFieldDef(m_key, &field);
  return field;
}

// A change of an item is a change of its profile.
void CProfileItem::announce() {
  if (m_pFactory && m_pOwner) m_pFactory->NotifyChanged(m_pOwner, kChanged);
}

LONG CProfileItem::GetPropIds(const EXProperty** ids) {
  XPtr<XChFieldDef> field = fieldDef();
  return XGetProfilePropIds(ids, static_cast<LONG>((field ? field->GetSchema() : kGeneralSchema) & 0xFF));
}

CString CProfileItem::GetName() {
  if (CDataTNamed::HasName()) return CDataTNamed::GetName();
  XPtr<XChFieldDef> field = fieldDef();
  auto* data = field ? dynamic_cast<CDataUnknown*>(field.get()) : nullptr;
  return data ? data->GetName() : CString();
}

// --- Styles handed out ---

template <class Style, EXProperty Kind>
void CProfileItem::styleFor(Style& style, XChPosition* box, bool label) {
  XPtr<CPropT<Style, Kind>> read;
  if (!CPropT<Style, Kind>::Create(&read)) return;
  read->SetMembers(style.members);
  if (!ReadProp(read.get(), 0)) return void(style.members = 0);
  const LONG kind = box ? box->GetKind() : 0;
  XPtr<XChProfile> profile(static_cast<XObj*>(m_pOwner));
  XPtr<XChClamping> clamping;
  if (kind >= 2 && kind <= 4 && profile) {
    if (label) profile->GetLabelClamping(&clamping);
    else profile->GetClamping(&clamping);
    if (clamping) ApplyClampingRules(read.get(), box, clamping.get(), m_key);
  }
  style = *read;
  style.members = read->members;
}

void CProfileItem::GetItemStyle(CProfileItemStyle& style, XChPosition* box) {
  styleFor<CProfileItemStyle, XP_PROFILE_ITEM>(style, box, false);
}
void CProfileItem::GetPictureShadowStyle(bool label, CShadowStyle& style, XChPosition* box) {
  styleFor<CShadowStyle, XP_IMAGE_SHADOW>(style, box, label);
}
void CProfileItem::GetPictureStyle(bool label, CZtImageStyle& style, XChPosition* box) {
  styleFor<CZtImageStyle, XP_IMAGE>(style, box, label);
}
void CProfileItem::GetShadowStyle(bool label, CShadowStyle& style, XChPosition* box) {
  if (label) styleFor<CShadowStyle, XP_LABEL_SHADOW>(style, box, true);
  else styleFor<CShadowStyle, XP_TEXT_SHADOW>(style, box, false);
}
void CProfileItem::GetTextStyle(bool label, CTextStyle& style, XChPosition* box) {
  if (label) styleFor<CTextStyle, XP_LABEL_TEXT>(style, box, true);
  else styleFor<CTextStyle, XP_TEXT>(style, box, false);
}

// --- Filling and applying ---

bool CProfileItem::readFrom(XProperty* property, std::initializer_list<ERef> refs) {
  std::vector<XDataUnknown*> records;
  for (ERef ref : refs) records.push_back(m_refs[ref].get());
  FillFromRecords(property, records);
  return true;
}

bool CProfileItem::readItemStyle(CProfileItemStyle& style) {
  const LONG wanted = style.members ? style.members : CProfileItemStyle::kAllMembers;
  if (wanted & CProfileItemStyle::M_MERGE_COLUMNS) style.mergeColumns = m_merge != 0;
  if (wanted & CProfileItemStyle::M_PARAM) style.param = static_cast<DWORD>(m_extra);
  if (wanted & CProfileItemStyle::M_LABEL_FILL) ReadFill(m_refs[rLabelFill].get(), style.labelFill);
  if (wanted & CProfileItemStyle::M_VALUE_FILL) ReadFill(m_refs[rValueFill].get(), style.valueFill);
  if (wanted & CProfileItemStyle::M_VALUE) style.value.SetString(m_caption.GetString());
  if (wanted & CProfileItemStyle::M_ICON_BEFORE) style.iconBefore = m_beforeIcon;
  if (wanted & CProfileItemStyle::M_ICON_AFTER) style.iconAfter = m_afterIcon;
  const auto look = [&](LONG member, CNestedProp& nested, LONG defaultMembers, std::initializer_list<ERef> refs) {
    if (!(wanted & member) || !nested.get()) return;
    if (!nested->GetMembers()) nested->SetMembers(defaultMembers);
    const LONG asked = nested->GetMembers();
    readFrom(nested.get(), refs);
    nested->AllMembers = asked;
  };
  look(CProfileItemStyle::M_ICON_BEFORE_STYLE, style.iconBeforeStyle, kImageMembers, {rBeforeFormat, rBeforeFill, rBeforeFrame});
  look(CProfileItemStyle::M_ICON_BEFORE_SHADOW, style.iconBeforeShadow, kShadowMembers, {rBeforeShadow});
  look(CProfileItemStyle::M_ICON_AFTER_STYLE, style.iconAfterStyle, kImageMembers, {rAfterFormat, rAfterFill, rAfterFrame});
  look(CProfileItemStyle::M_ICON_AFTER_SHADOW, style.iconAfterShadow, kShadowMembers, {rAfterShadow});
  style.hideField = 0;  // an item never hides its field
  style.members = wanted & CProfileItemStyle::kAllMembers;
  return true;
}

bool CProfileItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const bool picture = IsPicture();
  switch (property->GetPropId()) {
    case XP_LABEL_TEXT: return readFrom(property, {rLabelFont, rLabelFormat});
    case XP_LABEL_SHADOW: return readFrom(property, {rLabelShadow});
    case XP_TEXT: return !picture && readFrom(property, {rValueFont, rValueFormat});
    case XP_TEXT_SHADOW: return !picture && readFrom(property, {rValueShadow});
    case XP_IMAGE:
    case XP_IMAGE_SHADOW: {
      if (!picture) return false;
      const LONG wanted = property->GetMembers();
      if (property->GetPropId() == XP_IMAGE) readFrom(property, {rPicture, rValueFont, rValueFormat});
      else readFrom(property, {rValueShadow});
      property->AllMembers = wanted;
      return true;
    }
    case XP_PROFILE_ITEM: {
      auto* style = dynamic_cast<CProfileItemStyle*>(property);
      return style && readItemStyle(*style);
    }
    default: return false;
  }
}

using LookPart = CProfileItem::LookPart;
using Parts = std::initializer_list<LookPart>;

// The icons' looks: picture format, fill and frame, then the shadow.
constexpr LookPart kBeforeLook[] = {{CProfileItem::rBeforeFormat, 330, kPictureFmtClass, 0xE},
                                    {CProfileItem::rBeforeFill, 346, kBckFmtClass, 0x80},
                                    {CProfileItem::rBeforeFrame, 362, kBoxFmtClass, 0x70}};
constexpr LookPart kBeforeShadow[] = {{CProfileItem::rBeforeShadow, 378, kShadowFmtClass, 0x3F}};
constexpr LookPart kAfterLook[] = {{CProfileItem::rAfterFormat, 394, kPictureFmtClass, 0xE},
                                   {CProfileItem::rAfterFill, 410, kBckFmtClass, 0x80},
                                   {CProfileItem::rAfterFrame, 426, kBoxFmtClass, 0x70}};
constexpr LookPart kAfterShadow[] = {{CProfileItem::rAfterShadow, 442, kShadowFmtClass, 0x3F}};

// Members the property lacks come from the record held now.
void CProfileItem::apply(XProperty* property, std::span<const LookPart> parts) {
  for (const LookPart& part : parts) ApplyProp(property, dynamic_cast<XObject*>(m_refs[part.ref].get()), part.valueId, part.classId, part.mask);
}

void CProfileItem::applyIcon(XObj* object, LONG pictureId, LONG fieldId) {
  if (IsPictureObject(object)) {
    XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
    auto* data = dynamic_cast<XObject*>(object);
    LONG id = IdOf(object);
    if (!data || data->GetProject() != project) {  // a picture of another project is copied into this one first
      XPtr<vlxpu::IPUPicture> own, source(object);
      id = project && source && project->CopyPicture(&own, source.get(), 0) ? IdOf(own.get()) : -1;
    }
    SetValueById(pictureId, &id, 0);
    return;
  }
  XPtr<XChFieldDef> field(object);
  const LONG id = field ? field->GetId() : -1;
  SetValueById(fieldId, &id, 0);
}

void CProfileItem::writeItemStyle(const CProfileItemStyle& style, LONG members) {
  const LONG merge = style.mergeColumns != 0, extra = static_cast<LONG>(style.param);
  if (members & CProfileItemStyle::M_MERGE_COLUMNS) SetValueById(kMergeValue, &merge, 0);
  if (members & CProfileItemStyle::M_PARAM) SetValueById(kExtraValue, &extra, 0);
  if (members & CProfileItemStyle::M_LABEL_FILL) ApplyFill(this, style.labelFill, 154);
  if (members & CProfileItemStyle::M_VALUE_FILL) ApplyFill(this, style.valueFill, 138);
  if ((members & CProfileItemStyle::M_VALUE) && style.value.Tag() == XVariant::kText)
    SetValueById(kCaptionValue, style.value.GetText(), 0);
  if (members & CProfileItemStyle::M_ICON_BEFORE) applyIcon(style.iconBefore.get(), kBeforePictureIcon, kBeforeFieldIcon);
  if (members & CProfileItemStyle::M_ICON_AFTER) applyIcon(style.iconAfter.get(), kAfterPictureIcon, kAfterFieldIcon);
  if (members & CProfileItemStyle::M_ICON_BEFORE_STYLE) apply(style.iconBeforeStyle.get(), kBeforeLook);
  if (members & CProfileItemStyle::M_ICON_BEFORE_SHADOW) apply(style.iconBeforeShadow.get(), kBeforeShadow);
  if (members & CProfileItemStyle::M_ICON_AFTER_STYLE) apply(style.iconAfterStyle.get(), kAfterLook);
  if (members & CProfileItemStyle::M_ICON_AFTER_SHADOW) apply(style.iconAfterShadow.get(), kAfterShadow);
}

void CProfileItem::WriteProp(XProperty* property) {
  if (!property) return;
  const bool picture = IsPicture();
  switch (property->GetPropId()) {
    case XP_LABEL_TEXT: apply(property, Parts{{rLabelFont, 58, kFontFmtClass, 0x41}, {rLabelFormat, 74, kTextFmtClass, 0x3BE}}); break;
    case XP_LABEL_SHADOW: apply(property, Parts{{rLabelShadow, 250, kShadowFmtClass, 0x3F}}); break;
    case XP_TEXT:
      if (!picture) apply(property, Parts{{rValueFont, 90, kFontFmtClass, 0x41}, {rValueFormat, 106, kTextFmtClass, 0x3BE}});
      break;
    case XP_TEXT_SHADOW: if (!picture) apply(property, Parts{{rValueShadow, 266, kShadowFmtClass, 0x3F}}); break;
    case XP_IMAGE:
      if (picture)
        apply(property, Parts{{rPicture, 122, kPictureFmtClass, 0xE}, {rValueFont, 282, kBckFmtClass, 0x80},
                         {rValueFormat, 298, kBoxFmtClass, 0x70}});
      break;
    case XP_IMAGE_SHADOW: if (picture) apply(property, Parts{{rValueShadow, 314, kShadowFmtClass, 0x3F}}); break;
    case XP_PROFILE_ITEM:
      if (auto* style = dynamic_cast<CProfileItemStyle*>(property)) writeItemStyle(*style, property->GetMembers());
      break;
    default: break;
  }
}

// --- Setting ---

void CProfileItem::setRef(ERef ref, LONG valueId, LONG classId, const void* data) {
  if (SetRecordRef(*this, m_refs[ref], valueId, classId, data)) announce();
}

// An icon shows a field's value or a picture; a change between the two is recorded as the
// removal under the old kind's id and the setting under the new one, so undo restores either.
void CProfileItem::setIcon(bool before, bool picture, const void* data) {
  XPtr<XObj>& icon = before ? m_beforeIcon : m_afterIcon;
  const LONG pictureId = before ? kBeforePictureIcon : kAfterPictureIcon, fieldId = before ? kBeforeFieldIcon : kAfterFieldIcon;
  const LONG id = data ? StoredValue<LONG>(data) : -1;
  XPtr<XObj> next;
  auto* project = dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject());
  if (picture && project) {
    XPtr<XDataUnknown> found;
    if (project->GetSubObject(kPictureUrlClass, id, &found)) next = XPtr<XObj>(static_cast<XObj*>(found.get()));
  } else if (!picture && id != -1) {
    XPtr<XChFieldDef> found;
    if (XProject* p = m_pFactory->GetProject(); p && p->GetFieldDef(id, &found)) next = XPtr<XObj>(static_cast<XObj*>(found.get()));
  }
  if (next.get() == icon.get()) return;
  auto* self = static_cast<XDataUnknown*>(this);
  const LONG oldId = IsPictureObject(icon.get()) ? pictureId : fieldId, newId = picture ? pictureId : fieldId;
  if (icon && next && oldId != newId) {
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldReference>(self, oldId, DataOf(icon.get()));
    m_pFactory->NotifyIfActive<&XDataFactory::RecordNewReference>(self, newId, DataOf(next.get()));
  } else {
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(self, icon ? oldId : newId, DataOf(icon.get()), DataOf(next.get()));
  }
  icon = next;
  announce();
}

void CProfileItem::setCaption(const WCHAR* text, LONG length) {
  const CString next = !text ? CString() : length > 0 ? CString(text, length) : CString(text);
  if (next == m_caption) return;
  m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kCaptionValue, m_caption.GetString(),
                                                            next.GetString(), m_caption.GetLength(), next.GetLength());
  m_caption = next;
  announce();
}

void CProfileItem::setNumber(LONG valueId, LONG& field, LONG next) {
  if (next == field) return;
  m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId, static_cast<const void*>(&field),
                                                            static_cast<const void*>(&next), 0, 0);
  field = next;
  announce();
}

LONG CProfileItem::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!m_pFactory) return 0;
  switch (valueId) {
    case kMergeValue: setNumber(valueId, m_merge, data ? StoredValue<LONG>(data) : 0); return 0;
    case kExtraValue: setNumber(valueId, m_extra, data ? StoredValue<LONG>(data) : 0); return 0;
    case kCaptionValue: setCaption(static_cast<const WCHAR*>(data), length); return 0;
    case kBeforeFieldIcon: case kBeforePictureIcon: case kAfterFieldIcon: case kAfterPictureIcon:
      setIcon(valueId == kBeforeFieldIcon || valueId == kBeforePictureIcon, valueId == kBeforePictureIcon || valueId == kAfterPictureIcon, data);
      return 0;
    default: break;
  }
  for (const RefId& entry : kRefIds)
    if (entry.valueId == valueId) {
      if (FitsCase(*this, entry, data)) setRef(entry.ref, valueId, entry.classId, data);
      return 0;
    }
  if (CDataTNamed::SetValueById(valueId, data, length) != 0) announce();
  return 0;
}

// --- Life ---

// A picture field without a picture format of its own shows its pictures in the default one, so
// that its item is a picture item all the same.
XPtr<XDataUnknown> CProfileItem::pictureFormatOf(CFieldDef* def) {
  if (XDataUnknown* own = def ? DataOf(def->GetFormat().GetObject()) : nullptr) return XPtr<XDataUnknown>(own);
  XPtr<XProperty> look;
  if (!m_pFactory || !XCreateProp(&look, XP_IMAGE) || !XGetItemDefaultStyle(look.get(), XP_IMAGE, def)) return XPtr<XDataUnknown>();
  look->SetMembers(0xE);
  return XPtr<XDataUnknown>(m_pFactory->GetCached(look.get(), kPictureFmtClass));
}

void CProfileItem::applyDefaults(bool textKinds, bool pictureKinds) {
  ApplyItemDefaults(*this, fieldDef().get(), textKinds, pictureKinds);
}

bool CProfileItem::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    XOrgProject* project = OrgProjectOf(m_pFactory);
    for (EXProperty kind : {XP_PROFILE_ITEM, XP_LABEL_TEXT, XP_LABEL_SHADOW}) {
      XPtr<XProperty> defaults;
      if (!project || !XCreateProp(&defaults, kind)) continue;
      project->FillDesignDefaults(defaults.get());
      WriteProp(defaults.get());
    }
    XPtr<XChFieldDef> field = fieldDef();
    auto* def = dynamic_cast<CFieldDef*>(field.get());
    const bool picture = def && def->GetType() == kPictureType;
    if (picture) m_refs[rPicture] = pictureFormatOf(def);
    m_refs[rValueFont] = def ? DataOf(def->GetTextFont()) : m_refs[rLabelFont].get();
    m_refs[rValueFormat] = def ? DataOf(def->GetTextFormat()) : m_refs[rLabelFormat].get();
    m_refs[rValueShadow] = def ? DataOf(def->GetShadow()) : m_refs[rLabelShadow].get();
    applyDefaults(true, true);
    m_beforeIcon.Release();
    m_afterIcon.Release();
  }
  return CDataTNamed::Attach();
}

// The item goes to the end of its profile's list first, so that undo brings it back in place.
void CProfileItem::DropKey() {
  if (m_pOwner && m_pFactory && !m_pFactory->IsReplaying()) {
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    m_pOwner->SetValueById(-20, &toEnd, kProfileItemClass);
    const LONG none = -1;
    SetValueById(kBeforeFieldIcon, &none, 0);
    SetValueById(kAfterFieldIcon, &none, 0);
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CProfileItem::OnWatchedDeleted(XDataUnknown* deleted) {
  if (!deleted || deleted->GetClassId() != kFieldDefClass) return;
  const LONG none = -1;
  auto* object = static_cast<XObj*>(deleted);
  if (m_beforeIcon.get() == object) SetValueById(kBeforeFieldIcon, &none, 0);
  if (m_afterIcon.get() == object) SetValueById(kAfterFieldIcon, &none, 0);
}

void CProfileItem::switchRefs(std::initializer_list<std::pair<ERef, LONG>> dropped, std::initializer_list<std::pair<ERef, LONG>> taken,
                              XChFieldDef* field) {
  auto* self = static_cast<XDataUnknown*>(this);
  for (const auto& [ref, valueId] : dropped) {
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(self, valueId, m_refs[ref].get(), nullptr);
    m_refs[ref].Release();
  }
  auto* def = dynamic_cast<CFieldDef*>(field);
  for (const auto& [ref, valueId] : taken) {
    XObj* from = !def ? nullptr : ref == rValueFont ? def->GetTextFont() : ref == rValueFormat ? def->GetTextFormat() : def->GetShadow();
    m_refs[ref] = ref == rPicture ? pictureFormatOf(def) : XPtr<XDataUnknown>(DataOf(from));
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(self, valueId, nullptr, m_refs[ref].get());
  }
}

void CProfileItem::OnFieldSchemaChanged(XChFieldDef* field, LONG oldSchema) {
  if (!m_pFactory || !field) return;
  const bool now = field->GetType() == kPictureType, before = (oldSchema & 0xFF) == kPictureType;
  if (now == before) return;
  if (now)
    switchRefs({{rValueFont, 90}, {rValueFormat, 106}, {rValueShadow, 266}},
               {{rPicture, 122}, {rValueFont, 282}, {rValueFormat, 298}, {rValueShadow, 314}}, field);
  else
    switchRefs({{rPicture, 122}, {rValueFont, 282}, {rValueFormat, 298}, {rValueShadow, 314}},
               {{rValueFont, 90}, {rValueFormat, 106}, {rValueShadow, 266}}, field);
  applyDefaults(!now, now);
}

// --- Writing ---

void CProfileItem::EnumRefs(XAction* visitor) {
  const bool newer = Newer(visitor);
  if (XPtr<XChFieldDef> field = fieldDef()) visitor->VisitRef(field.get());
  std::vector<ERef> refs{rLabelFill, rValueFill, rLabelFont, rLabelFormat};
  if (!IsPicture()) refs.insert(refs.end(), {rValueFont, rValueFormat});
  if (!IsPicture() && newer) refs.insert(refs.end(), {rLabelShadow, rValueShadow});
  if (IsPicture()) refs.push_back(rPicture);
  if (IsPicture() && newer) refs.insert(refs.end(), {rLabelShadow, rValueFont, rValueFormat, rValueShadow});
  for (ERef ref : refs)
    if (m_refs[ref]) visitor->VisitRef(m_refs[ref].get());
  for (XObj* icon : {m_beforeIcon.get(), m_afterIcon.get()})
    if (icon) visitor->VisitRef(icon);
  if (!newer) return;
  for (int ref = rBeforeFormat; ref <= rAfterShadow; ++ref)
    if (m_refs[ref]) visitor->VisitRef(m_refs[ref].get());
}

// Icons that show a field pass through the mapper unchanged.
void CProfileItem::Recache(XRecache* recache) {
  for (XPtr<XDataUnknown>& ref : m_refs) RemapHeld(ref, recache);
  for (XPtr<XObj>* icon : {std::addressof(m_beforeIcon), std::addressof(m_afterIcon)}) RemapHeld(*icon, recache);
}

void CProfileItem::EnumValues(XAction* visitor) {
  const bool newer = Newer(visitor);
  const auto id = [&](LONG valueId, ERef ref) {
    const LONG key = IdOf(m_refs[ref].get());
    visitor->VisitValue(valueId, &key, 0);
  };
  visitor->VisitValue(kMergeValue, &m_merge, 0);
  visitor->VisitValue(kExtraValue, &m_extra, 0);
  id(154, rLabelFill), id(138, rValueFill), id(58, rLabelFont), id(74, rLabelFormat);
  if (!m_caption.IsEmpty()) visitor->VisitValue(kCaptionValue, m_caption.GetString(), m_caption.GetLength());
  if (!IsPicture()) {
    id(90, rValueFont), id(106, rValueFormat);
    if (newer) id(250, rLabelShadow), id(266, rValueShadow);
  } else {
    id(122, rPicture);
    if (newer) id(250, rLabelShadow), id(282, rValueFont), id(298, rValueFormat), id(314, rValueShadow);
  }
  for (const auto& [icon, pictureId, fieldId] : {std::tuple{m_beforeIcon.get(), kBeforePictureIcon, kBeforeFieldIcon},
                                                 std::tuple{m_afterIcon.get(), kAfterPictureIcon, kAfterFieldIcon}}) {
    const LONG key = IdOf(icon);
    visitor->VisitValue(IsPictureObject(icon) ? pictureId : fieldId, &key, 0);
  }
  if (!newer) return CDataTNamed::EnumValues(visitor);
  for (const auto* parts : {&kBeforeLook, &kAfterLook}) {
    for (const LookPart& part : *parts) id(part.valueId, part.ref);
    const LookPart& shadow = parts == &kBeforeLook ? kBeforeShadow[0] : kAfterShadow[0];
    id(shadow.valueId, shadow.ref);
  }
  CDataTNamed::EnumValues(visitor);
}

void CProfileItem::TranslateRefs(RefTranslator& translator) {
  for (XPtr<XObj>* icon : {std::addressof(m_beforeIcon), std::addressof(m_afterIcon)})
    if (IsPictureObject(icon->get())) translator.Replace(*icon);
  for (ERef ref : {rLabelFont, rLabelFormat}) translator.Replace(m_refs[ref]);
  if (IsPicture()) return;
  for (ERef ref : {rValueFont, rValueFormat}) translator.Replace(m_refs[ref]);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CProfileItem, vlx::kProfileItemClass> g_profileItemCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kProfileItemClass));

}  // namespace
