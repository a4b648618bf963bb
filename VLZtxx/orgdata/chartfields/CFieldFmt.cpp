#include "orgdata/chartfields/CFieldFmt.h"

#include <utility>

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "orgdata/chartfields/CSharedFormatStyles.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "orgdata/tree/CRecord.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kLatest = 0x700F2;
constexpr DWORD kNoRules = 0x2000;  // the chart's flag: styles are not resolved
constexpr DWORD kPlainStyles = 0x20;  // the box's flag: the same

struct RefId {
  LONG valueId;
  CFieldFmt::ERef ref;
  LONG classId;
  bool picture;
};

constexpr RefId kRefIds[] = {
    {26, CFieldFmt::rFont, kFontFmtClass, false},         {42, CFieldFmt::rFormat, kTextFmtClass, false},
    {58, CFieldFmt::rShadow, kShadowFmtClass, false},     {74, CFieldFmt::rPicture, kPictureFmtClass, true},
    {106, CFieldFmt::rFont, kBckFmtClass, true},          {122, CFieldFmt::rFormat, kBoxFmtClass, true},
    {138, CFieldFmt::rShadow, kShadowFmtClass, true},
};

// The members each kind holds, and which reference keeps which of them.
struct RefPart {
  CFieldFmt::ERef ref;
  LONG members;
};

struct KindSource {
  LONG kind;
  bool picture;
  LONG known;
  std::initializer_list<RefPart> parts;
};

const KindSource kSources[] = {
    {XP_TEXT, false, 0x3FF, {{CFieldFmt::rFont, 0x41}, {CFieldFmt::rFormat, 0x3BE}}},
    {XP_TEXT_SHADOW, false, 0x3F, {{CFieldFmt::rShadow, 0x3F}}},
    {XP_IMAGE, true, 0xFE, {{CFieldFmt::rPicture, 0xE}, {CFieldFmt::rFont, 0x80}, {CFieldFmt::rFormat, 0x70}}},
    {XP_IMAGE_SHADOW, true, 0x3F, {{CFieldFmt::rShadow, 0x3F}}},
};

const KindSource* SourceOf(LONG kind, bool picture) {
  for (const KindSource& source : kSources)
    if (source.kind == kind) return source.picture == picture ? &source : nullptr;
  return nullptr;
}

LONG IdOf(XDataUnknown* object) { return object ? object->GetKey() : -1; }

}  // namespace

CFieldFmt::CFieldFmt(CDataUnknown* owner, LONG key) : CDataHolded(owner, key), m_fieldDef(CFieldDef::Find(m_pFactory, key)) {}

CFieldFmt::CFieldFmt(CDataUnknown* owner, LONG key, XChFieldDef* fieldDef) : CDataHolded(owner, key), m_fieldDef(fieldDef) {}

CFieldFmt::~CFieldFmt() = default;

CPosition* CFieldFmt::box() const { return XCast<CPosition>(m_pOwner); }

bool CFieldFmt::GetFieldDef(XChFieldDef** fieldDef) {
  return m_fieldDef ? XObjCopyRef(m_fieldDef.get(), fieldDef) : XNoInterface(fieldDef);
}

LONG CFieldFmt::GetValueTag() { return SchemaToValueKind(GetType()); }

namespace {

// A person's or an office's value of the field, as its sub-object lookup finds it.
template <class Holder>
XDataUnknown* fieldValueOf(Holder* holder, LONG key) {
  if (!holder) return nullptr;
  holder->LoadOnDemand(CDataUnknown::kOnDemandChildren);
  return holder->FindFieldVal(key);
}

}  // namespace

// The value the box shows: its person's, its office's or its own, by the field's kind. The answer
// is borrowed: its person, office or box holds it. The office and the person are those the box's
// record is bound to, which is what the box's GetOffice and GetPerson hand out.
XDataUnknown* CFieldFmt::foundShown() {
  CPosition* owner = box();
  if (!owner || !m_fieldDef) return nullptr;
  COffice* office = owner->Record() ? owner->Record()->Office() : nullptr;
  switch (m_fieldDef->GetKind()) {
    case efoPerson: return fieldValueOf(office ? office->Person() : nullptr, m_key);
    case efoPosition: return fieldValueOf(office, m_key);
    case efoComputed: {
      XPtr<XDataUnknown> found;
      owner->GetSubObject(kFieldValueClass, m_key, &found);
      return found.get();
    }
    default: return nullptr;
  }
}

CDataUnknown* CFieldFmt::valueShown() { return XCast<CDataUnknown>(foundShown()); }

bool CFieldFmt::GetFieldVal(XChFieldVal** fieldVal) {
  XDataUnknown* shown = foundShown();
  XChFieldVal* value = shown ? XCast<XChFieldVal>(static_cast<XObj*>(shown)) : nullptr;
  return value ? XObjCopyRef(value, fieldVal) : XNoInterface(fieldVal);
}

bool CFieldFmt::GetPictureShadowStyle(CShadowStyle& style, int selector) {
  return ReadTypedStyle<CShadowStyle, XP_IMAGE_SHADOW>(*this, style, selector);
}
bool CFieldFmt::GetPictureStyle(CZtImageStyle& style, int selector) {
  return ReadTypedStyle<CZtImageStyle, XP_IMAGE>(*this, style, selector);
}
bool CFieldFmt::GetShadowStyle(CShadowStyle& style, int selector) {
  return ReadTypedStyle<CShadowStyle, XP_TEXT_SHADOW>(*this, style, selector);
}
bool CFieldFmt::GetTextStyle(CTextStyle& style, int selector) {
  return ReadTypedStyle<CTextStyle, XP_TEXT>(*this, style, selector);
}

// Both styles resolve against the same rules, which are looked up once.
void CFieldFmt::GetTextLook(CTextStyle& text, CShadowStyle& shadow, int selector) {
  if (IsPicture()) return XChField::GetTextLook(text, shadow, selector);
  XPtr<XChClamping> held;
  XChClamping* clamping = rulesFor(selector, held);
  if (sharesLooks(clamping, false)) return sharedLook(text, shadow, clamping);
  readLook(text, shadow, clamping, false);
}

void CFieldFmt::readLook(CTextStyle& text, CShadowStyle& shadow, XChClamping* clamping, bool shared) {
  const auto read = [&](XProperty* property) {
    return readStyle(property, SourceOf(property->GetPropId(), false)->known, clamping, shared);
  };
  ReadTypedStyleWith<CTextStyle, XP_TEXT>(text, read);
  ReadTypedStyleWith<CShadowStyle, XP_TEXT_SHADOW>(shadow, read);
}

// The look the records give is the same for every field that holds them and asks the same, so it
// is read once and copied after.
void CFieldFmt::sharedLook(CTextStyle& text, CShadowStyle& shadow, XChClamping* clamping) {
  const std::array<CDataUnknown*, 3> records{m_refs[rFont].get(), m_refs[rFormat].get(), m_refs[rShadow].get()};
  CSharedFormatStyles& table = CSharedFormatStyles::ForThread();
  if (const CSharedFormatStyles::TextLook* kept = table.FindLook(records, text.members, shadow.members)) {
    text = kept->text;
    shadow = kept->shadow;
    return;
  }
  CSharedFormatStyles::TextLook look{records, text.members, shadow.members, text, shadow};
  readLook(look.text, look.shadow, clamping, true);
  text = look.text;
  shadow = look.shadow;
  table.KeepLook(look);
}

bool CFieldFmt::GetBox(XChPosition** out) {
  CPosition* owner = box();
  return owner ? XObjCopyRef(static_cast<XChPosition*>(owner), out) : XNoInterface(out);
}

LONG CFieldFmt::GetPropIds(const EXProperty** ids) { return XGetFieldPropIds(ids, GetType()); }

bool CFieldFmt::HasName() {
  XPtr<XObject> def(XCast<XObject>(m_fieldDef.get()));
  return def && def->HasName();
}

CString CFieldFmt::GetName() {
  XPtr<XObject> def(XCast<XObject>(m_fieldDef.get()));
  return def ? def->GetName() : CString();
}

bool CFieldFmt::GetValue(XVariant& value) {
  CDataUnknown* shown = valueShown();
  value.Reset();
  return shown && shown->GetValue(value);
}

void CFieldFmt::SetValue(const XVariant& value) {
  if (CDataUnknown* shown = valueShown()) shown->CallSetValue(value);
}

// ---- properties

void CFieldFmt::announceBox() {
  if (m_pFactory && m_pOwner && !IsNotAttached()) m_pFactory->NotifyChanged(m_pOwner, kBoxChanged);
}

void CFieldFmt::setRef(ERef ref, LONG valueId, CDataUnknown* next) {
  if (next == m_refs[ref].get()) return;
  XPtr<CDataUnknown> kept(next);  // held across the notice
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), valueId,
                                                                   m_refs[ref].get(), static_cast<XDataUnknown*>(next));
  m_refs[ref] = std::move(kept);
  if (XProperty* cache = madeCache(ref != rShadow)) cache->SetMembers(0);
  announceBox();
}

// The flag is the same in a box and its linked box: the other copy follows without a record.
void CFieldFmt::setBoxFlag(BYTE flag) {
  if (flag == m_boxFlag) return;
  m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kBoxFlagValue,
                                                            static_cast<const void*>(&m_boxFlag),
                                                            static_cast<const void*>(&flag), 0, 0);
  m_boxFlag = flag;
  CPosition* owner = box();
  CPosition* linked = owner ? owner->LinkBox() : nullptr;
  XPtr<XDataUnknown> twin;
  if (linked && linked->GetSubObject(kFieldClass, m_key, &twin))
    if (auto* other = XCast<CFieldFmt>(twin.get())) other->m_boxFlag = flag;
}

void CFieldFmt::makeCaches() {
  turnCachesOff();
  m_cachesOn = true;
  m_picturesCached = IsPicture();
}

void CFieldFmt::turnCachesOff() {
  m_cachesOn = false;
  m_caches.reset();
}

XProperty* CFieldFmt::cacheFor(LONG kind) {
  if (!m_cachesOn) return nullptr;
  const bool text = kind == XP_TEXT || kind == XP_IMAGE;
  if (!m_caches) m_caches = std::make_unique<std::array<XPtr<XProperty>, 2>>();
  XPtr<XProperty>& cache = (*m_caches)[text ? 0 : 1];
  if (!cache) XCreateProp(&cache, text ? (m_picturesCached ? XP_IMAGE : XP_TEXT) : (m_picturesCached ? XP_IMAGE_SHADOW : XP_TEXT_SHADOW));
  return cache.get();
}

void CFieldFmt::toggleCaches() {
  m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kToggleCachesValue,
                                                            nullptr, nullptr, 0, 0);
  if (m_cachesOn) return turnCachesOff();
  makeCaches();
  announceBox();
}

void CFieldFmt::DropCaches() {
  for (XProperty* cache : {madeCache(true), madeCache(false)})
    if (cache) cache->SetMembers(0);
}

LONG CFieldFmt::SetValueById(LONG valueId, const void* data, LONG length) {
  if (!m_pFactory) return 0;
  if (valueId == kBoxFlagValue) {
    if (data && (length == 0 || length == 1)) setBoxFlag(StoredValue<BYTE>(data));
    return 0;
  }
  if (valueId == kToggleCachesValue) {
    toggleCaches();
    return 0;
  }
  // An id that names no object of the class stores no reference.
  for (const RefId& entry : kRefIds)
    if (entry.valueId == valueId)
      setRef(entry.ref, valueId,
             FindFormatRecord(m_pFactory, entry.classId, data ? StoredValue<LONG>(data) : -1, m_refs[entry.ref].get()));
  return 0;
}

void CFieldFmt::SetRecordById(LONG valueId, XDataUnknown* record) {
  if (!m_pFactory) return;
  for (const RefId& entry : kRefIds)
    if (entry.valueId == valueId) return setRef(entry.ref, valueId, XCast<CDataUnknown>(record));
  CDataHolded::SetRecordById(valueId, record);
}

void CFieldFmt::Recache(XRecache* recache) {
  bool changed = false;
  for (XPtr<CDataUnknown>& ref : m_refs) changed |= RemapHeld(ref, recache);
  if (changed) DropCaches();
}

// ---- property records

bool CFieldFmt::fillFromFormats(XProperty* property, LONG kind) {
  const KindSource* source = SourceOf(kind, IsPicture());
  if (!source) return false;
  const LONG asked = (property->GetMembers() ? property->GetMembers() : source->known) & source->known;
  LONG filled = 0;
  for (const RefPart& part : source->parts) filled |= FillFormatPart(m_refs[part.ref].get(), property, asked & part.members);
  property->SetMembers(filled);
  return true;
}

// Styles resolve against the chart's conditional formats unless the box or the chart says not to
// or the chart has none. Every field read asks: a chart tree lends its rules; another chart's are
// held.
XChClamping* CFieldFmt::rulesFor(LONG selector, XPtr<XChClamping>& held) {
  if (!selector) return nullptr;
  CPosition* owner = box();
  XChart* chart = owner ? owner->Chart() : nullptr;
  if (!chart || (owner->StoredFlags() & kPlainStyles)) return nullptr;
  XChartTree* tree = owner->tree();
  if (tree && (tree->GetChartFlags() & kNoRules)) return nullptr;
  if (!tree) chart->GetClamping(&held);
  XChClamping* rules = tree ? tree->GetClampingRules() : held.get();
  return rules && !rules->IsEmpty() ? rules : nullptr;
}

XProperty* CFieldFmt::ownResolved(LONG kind, XChClamping* clamping) {
  XProperty* cache = cacheFor(kind);
  if (cache && !cache->GetMembers()) {
    CPosition* owner = box();
    fillFromFormats(cache, kind);
    ApplyClampingRules(cache, static_cast<XChPosition*>(owner), clamping, m_key);
    if (owner) owner->LayoutCacheFilled();
  }
  return cache;
}

XProperty* CFieldFmt::sharedResolved(LONG kind) {
  const CSharedFormatStyles::Records records =
      kind == XP_TEXT ? CSharedFormatStyles::Records{m_refs[rFont].get(), m_refs[rFormat].get()}
                      : CSharedFormatStyles::Records{m_refs[rShadow].get(), nullptr};
  CSharedFormatStyles& shared = CSharedFormatStyles::ForThread();
  if (XProperty* found = shared.Find(kind, records)) return found;
  XPtr<XProperty> made;
  if (!XCreateProp(&made, static_cast<EXProperty>(kind))) return nullptr;
  fillFromFormats(made.get(), kind);
  return shared.Keep(kind, records, std::move(made));
}

// Without an enabled rule a text field's style is what its records give, the same for every
// field that holds them.
bool CFieldFmt::sharesLooks(XChClamping* clamping, bool picture) {
  return clamping && m_cachesOn && !m_picturesCached && !picture && !HasEnabledRule(clamping);
}

bool CFieldFmt::fillResolved(XProperty* property, LONG kind, LONG asked, XChClamping* clamping, bool shared) {
  XProperty* resolved = shared ? sharedResolved(kind) : ownResolved(kind, clamping);
  if (!resolved) return fillFromFormats(property, kind);
  property->SetMembers(0);
  property->CompleteFrom(*resolved, asked & resolved->GetMembers());
  return true;
}

bool CFieldFmt::fillValueStyle(XProperty* property) {
  auto* style = XCast<CFieldValStyle>(property);
  if (!style) return false;
  const LONG asked = (style->members ? style->members : CFieldValStyle::kAllMembers) & CFieldValStyle::kAllMembers;
  style->value.Reset();
  if (asked & CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS) style->excludeFromCalculations = m_boxFlag & 1;
  XPtr<CPropT<CFieldValStyle, XP_FIELD_VAL>> link;
  CDataUnknown* shown = valueShown();
  if ((asked & CFieldValStyle::M_VALUE) && shown && CPropT<CFieldValStyle, XP_FIELD_VAL>::Create(&link)) {
    link->members = CFieldValStyle::M_VALUE;
    if (shown->ReadProp(link.get(), 0)) style->value = link->value;
  }
  style->members = asked;
  return true;
}

bool CFieldFmt::ReadProp(XProperty* property, LONG selector) {
  if (!property) return false;
  const LONG kind = property->GetPropId();
  if (kind == XP_FIELD_VAL) return fillValueStyle(property);
  const bool picture = IsPicture();
  const KindSource* source = SourceOf(kind, picture);
  if (!source) {
    property->SetMembers(0);
    return false;
  }
  XPtr<XChClamping> held;
  XChClamping* clamping = rulesFor(selector, held);
  return readStyle(property, source->known, clamping, sharesLooks(clamping, picture));
}

bool CFieldFmt::readStyle(XProperty* property, LONG known, XChClamping* clamping, bool shared) {
  const LONG kind = property->GetPropId();
  const LONG asked = (property->GetMembers() ? property->GetMembers() : known) & known;
  if (clamping) return fillResolved(property, kind, asked, clamping, shared);
  property->SetMembers(asked);
  return fillFromFormats(property, kind);
}

void CFieldFmt::applyValueStyle(XProperty* property) {
  auto* style = XCast<CFieldValStyle>(property);
  if (!style) return;
  if (style->members & CFieldValStyle::M_VALUE)
    if (CDataUnknown* shown = valueShown()) shown->CallWriteProp(property);
  if (style->members & CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS) {
    const BYTE flag = style->excludeFromCalculations ? (m_boxFlag | 1) : (m_boxFlag & ~1);
    SetValueById(kBoxFlagValue, &flag, 0);
  }
}

void CFieldFmt::WriteProp(XProperty* property) {
  if (!property) return;
  const bool picture = IsPicture();
  auto apply = [&](ERef ref, LONG valueId, LONG classId, LONG mask) {
    ApplyProp(property, m_refs[ref].get(), valueId, classId, mask);
  };
  switch (property->GetPropId()) {
    case XP_TEXT:
      if (!picture) apply(rFont, 26, kFontFmtClass, 0x41), apply(rFormat, 42, kTextFmtClass, 0x3BE);
      break;
    case XP_TEXT_SHADOW: if (!picture) apply(rShadow, 58, kShadowFmtClass, 0x3F); break;
    case XP_IMAGE:
      if (picture) {
        apply(rPicture, 74, kPictureFmtClass, 0xE);
        apply(rFont, 106, kBckFmtClass, 0x80);
        apply(rFormat, 122, kBoxFmtClass, 0x70);
      }
      break;
    case XP_IMAGE_SHADOW: if (picture) apply(rShadow, 138, kShadowFmtClass, 0x3F); break;
    case XP_FIELD_VAL: applyValueStyle(property); break;
    default: break;
  }
}

// ---- defaults from the box's design

LONG CFieldFmt::valueIdOf(ERef ref, bool picture) {
  for (const RefId& entry : kRefIds)
    if (entry.ref == ref && entry.picture == picture) return entry.valueId;
  return 0;
}

// The fields of one key at one level take the same, kept by the chart after the first.
void CFieldFmt::takeDesignFormats(bool picture, bool record) {
  CPosition* owner = box();
  const LONG level = owner ? owner->FieldDesignLevel() : -1;
  const LONG kind = picture ? XP_IMAGE : XP_TEXT;
  const XChartTree::DefaultRecords* kept = owner ? owner->KeptDefaults(level, m_key, kind) : nullptr;
  XChartTree::DefaultRecords found;
  if (!kept) {
    found = findDesignFormats(owner, level, picture);
    if (owner) owner->KeepDefaults(level, m_key, kind, found);
    kept = &found;
  }
  for (const ERef ref : {rPicture, rFont, rFormat, rShadow}) {
    CDataUnknown* const format = kept->records[ref];
    if (record && (picture || ref != rPicture))
      m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(
          static_cast<XDataUnknown*>(this), valueIdOf(ref, picture), m_refs[ref].get(), static_cast<XDataUnknown*>(format));
    if (m_refs[ref].get() != format) m_refs[ref] = XPtr<CDataUnknown>(format);
  }
}

// The records of the box's design items for this field at the level, each held by its item.
XChartTree::DefaultRecords CFieldFmt::findDesignFormats(CPosition* owner, LONG level, bool picture) {
  XPtr<XChDesignItem> keepStyle, keepShadow;
  XDesignFormats* const style = owner ? owner->DesignItem(level, m_key, picture ? XP_IMAGE : XP_TEXT, keepStyle).formats : nullptr;
  XDesignFormats* const shadow = owner ? owner->DesignItem(level, m_key, picture ? XP_IMAGE_SHADOW : XP_TEXT_SHADOW, keepShadow).formats : nullptr;
  const auto recordOf = [](XDesignFormats* formats, LONG valueId) {
    return formats ? formats->FormatRecord(valueId).get() : nullptr;
  };
  XChartTree::DefaultRecords found;
  found.records[rPicture] = picture ? recordOf(style, XDesignFormats::kFirstRef) : nullptr;
  found.records[rFont] = recordOf(style, picture ? XDesignFormats::kSecondRef : XDesignFormats::kFirstRef);
  found.records[rFormat] = recordOf(style, picture ? XDesignFormats::kThirdRef : XDesignFormats::kSecondRef);
  found.records[rShadow] = recordOf(shadow, XDesignFormats::kFirstRef);
  return found;
}

bool CFieldFmt::Attach() {
  makeCaches();
  {
    DataUseGuard guard(this);
    if (m_pFactory && !m_pFactory->IsReplaying()) {
      m_boxFlag = 0;
      takeDesignFormats(IsPicture(), false);
    }
  }
  return CDataHolded::Attach();
}

void CFieldFmt::DropKey() {
  {
    DataChangeGuard guard(this);
    CDataHolded::DropKey();
  }
  turnCachesOff();
}

// ---- type and link changes of the field

void CFieldFmt::dropRefs(bool picture) {
  const ERef order[] = {rPicture, rFont, rFormat, rShadow};
  for (ERef ref : order) {
    if (ref == rPicture && !picture) continue;
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(
        static_cast<XDataUnknown*>(this), valueIdOf(ref, picture), m_refs[ref].get(), nullptr);
    m_refs[ref].Release();
  }
}

void CFieldFmt::OnFieldKindChanging(XDataUnknown*, LONG newWord) {
  if (!m_pFactory) return;
  const bool picture = IsPicture(), next = (newWord & 0xFF) == eftPicture;
  if (picture == next) return;
  dropRefs(picture);
  if (m_cachesOn) toggleCaches();
}

void CFieldFmt::OnFieldKindChanged(XDataUnknown*, LONG oldWord) {
  if (!m_pFactory) return;
  const bool picture = IsPicture(), before = (oldWord & 0xFF) == eftPicture;
  if (picture == before) return;
  if (!m_cachesOn) toggleCaches();
  takeDesignFormats(picture, true);
}

// A field that becomes (or stops being) a link field takes the text style its design gives.
void CFieldFmt::OnFieldOptionChanged(XDataUnknown*) {
  CPosition* owner = box();
  if (!owner || !m_pFactory || IsPicture()) return;
  XPtr<XChRecord> record;
  const LONG key = owner->GetKind() == CPosition::kAssistant ? 0 : owner->GetRecord(&record) && record ? record->GetDepth() : -1;
  XPtr<XChDesignItem> keep;
  CDataUnknown* item = FindDesignItem(owner->Chart(), key, m_key, XP_TEXT, keep);
  XPtr<XProperty> style;
  if (!item || !XCreateProp(&style, XP_TEXT) || !item->GetProp(0, style.get())) return;
  LoadOnDemand(kOnDemandValues);
  WriteProp(style.get());
}

// ---- writing

void CFieldFmt::EnumRefs(XAction* visitor) {
  const DWORD* version = visitor->GetVersion();
  const bool latest = !version || static_cast<LONG>(*version) >= static_cast<LONG>(kLatest);
  if (m_fieldDef) visitor->VisitRef(m_fieldDef.get());
  if (IsPicture() && m_refs[rPicture]) visitor->VisitRef(static_cast<XDataUnknown*>(m_refs[rPicture].get()));
  if (IsPicture() && !latest) return;
  for (ERef ref : {rFont, rFormat, rShadow})
    if (m_refs[ref]) visitor->VisitRef(static_cast<XDataUnknown*>(m_refs[ref].get()));
}

void CFieldFmt::EnumValues(XAction* visitor) {
  const DWORD* version = visitor->GetVersion();
  const bool latest = !version || static_cast<LONG>(*version) >= static_cast<LONG>(kLatest);
  const bool picture = IsPicture();
  for (const RefId& entry : kRefIds) {
    if (entry.picture != picture || (picture && entry.ref != rPicture && !latest)) continue;
    const LONG id = IdOf(m_refs[entry.ref].get());
    visitor->VisitValue(entry.valueId, &id, 0);
  }
  visitor->VisitValue(kBoxFlagValue, &m_boxFlag, 0);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CFieldFmt, vlx::kFieldClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kFieldClass));

}  // namespace
