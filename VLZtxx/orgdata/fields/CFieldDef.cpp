#include "orgdata/fields/CFieldDef.h"

#include <unicode/uchar.h>

#include <memory>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "objects/core/CDataFactory.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/XOrgProject.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/fields/XFieldNotices.h"
#include "VLZtxx/CMapsTo6.h"
#include "orgdata/formulas/ProjectLocale.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kFormulaBit = efsCalculated;
constexpr LONG kEMailCategory = 13;
constexpr DWORD kOldEMailTarget = 0x700F2;
constexpr LONG kMarkedFieldDefValue = -86;   // the project's designated field
constexpr LONG kPlaceBefore = -20;
constexpr LONG kFieldSelectionMode = 3;     // an import runs: name and title fields follow the definitions
constexpr LONG kCategoryDefaultsId = kProjectClass;
constexpr LONG kMoneyFields = 0x1FF, kAmountFields = 0x7F;

// Money styles that give only the negative order take the positive one from it.
void DerivePositiveOrder(CMoneyStyle& money) {
  if (!(money.members & CMoneyStyle::M_NEGATIVE_ORDER) || (money.members & CMoneyStyle::M_POSITIVE_ORDER)) return;
  const int code = money.negativeOrder;
  const bool three = code == 8 || code == 10 || code == 13 || code == 15;
  const bool two = code == 9 || code == 11 || code == 12 || code == 14;
  if (code < 0 || code > 15) money.negativeOrder = 5;
  money.positiveOrder = code >= 0 && code <= 3 ? 0 : three ? 3 : two ? 2 : 1;
  money.members |= CMoneyStyle::M_POSITIVE_ORDER;
}

LONG ValueTagOf(DWORD schema) {
  switch (schema & 0xFF) {
    case 0: case 1: case 2: return XVariant::kText;
    case 3: return XVariant::kMoney;
    case 4: return XVariant::kNumber;
    case 5: return XVariant::kObject;
    case 6: return XVariant::kDate;
    default: return XVariant::kEmpty;
  }
}

XLocaleInfo& LocaleOf(XDataFactory* factory) { return ProjectLocale(factory ? factory->GetIFHolder() : nullptr); }

}  // namespace

CFieldDef::~CFieldDef() = default;

XPtr<XChFieldDef> CFieldDef::Find(XDataFactory* factory, LONG id) {
  XPtr<XChFieldDef> found;
  XProject* project = factory ? factory->GetProject() : nullptr;
  if (!project) return found;
  if (auto* own = XCast<CDataFactory>(factory)) {
    if (CDataUnknown* child = own->FindOwnChild(kFieldDefClass, id)) found = XPtr<XChFieldDef>(static_cast<XObj*>(child));
  } else {
    project->GetFieldDef(id, &found);
  }
  return found;
}

XFieldNotices* CFieldDef::project() {
  return m_pFactory ? XCast<XFieldNotices>(m_pFactory->GetProjectObject()) : nullptr;
}

void CFieldDef::announce(DWORD code) {
  if (m_pFactory) m_pFactory->NotifyChanged(this, code);
}

void CFieldDef::announceProject(DWORD code) {
  if (m_pFactory) m_pFactory->NotifyChanged(m_pFactory->GetProjectObject(), code);
}

bool CFieldDef::GetFieldDefStyle(CFieldDefStyle& style) {
  style.schema = static_cast<EFieldSchema>(m_schema);
  style.owner = static_cast<EFieldOwner>(m_kind);
  style.flags = m_flags & 0x6E;
  XProject* p = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (p && (p->GetRoleFieldDefId(1) == m_key || p->GetRoleFieldDefId(2) == m_key)) style.flags |= 0x1;
  if (p && p->GetMarkedFieldDef(nullptr, nullptr) == m_key) style.flags |= 0x10;
  style.members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_FLAG0 |
                  CFieldDefStyle::M_FLAG1 | CFieldDefStyle::M_FLAG2 | CFieldDefStyle::M_HYPERLINKED |
                  CFieldDefStyle::M_FLAG4 | CFieldDefStyle::M_MULTI_RECORDS_FIELD | CFieldDefStyle::M_PRIMARY_EMAIL;
  return true;
}

bool CFieldDef::GetEmptyValue(XVariant& value) {
  const LONG type = static_cast<LONG>(m_schema & 0xFF);
  if (type == 3 || type == 4 || type == 6) value.Reset();
  else if (type == 5) value.Reset(XVariant::kObject);  // no picture
  else value.SetString(u"");
  return true;
}

bool CFieldDef::ShowsTextAsIs() const {
  const LONG cat = category();
  return (m_schema & 0xFF) == eftText && (cat < 2 || cat > 5);
}

bool CFieldDef::FormatValue(XVariant& value) {
  const LONG type = static_cast<LONG>(m_schema & 0xFF);
  const bool tagged = value.Tag() == static_cast<DWORD>(ValueTagOf(m_schema));
  const LONG cat = category();
  // Shown as it is, without asking for the locale.
  if (tagged && ShowsTextAsIs()) return true;
  XLocaleInfo& locale = LocaleOf(m_pFactory);
  std::u16string text;
  if (!tagged) {
  } else if (type == eftText) {
    locale.FormatText(text, value.GetText(), cat);
  } else if (type == eftName) {
    locale.FormatName(text, value.GetText(), m_format.Tag() == XVariant::kLong ? m_format.GetLong() : 0);
  } else if (type == eftMoney) {
    CMoneyStyle money;
    locale.FormatMoney(text, value.GetMoney(), GetMoneyStyle(money) ? &money : nullptr);
  } else if (type == eftAmount) {
    CAmountStyle amount;
    locale.FormatAmount(text, value.GetDouble(), GetAmountStyle(amount) ? &amount : nullptr);
  } else if (type == eftDate) {
    locale.FormatDate(text, value.GetDouble(), m_format.GetText(), nullptr);
  }
  value.SetString(text.c_str());
  return true;
}

bool CFieldDef::GetNameStyle(CNameStyle& style) {
  if ((m_schema & 0xFF) != eftName) return false;
  style.nameFormat = m_format.Tag() == XVariant::kLong ? m_format.GetLong() : 0;
  style.members = CNameStyle::M_NAME_FORMAT;
  return true;
}

bool CFieldDef::GetMoneyStyle(CMoneyStyle& style) { return ReadTypedStyle<CMoneyStyle, XP_MONEY>(*this, style, 0); }

bool CFieldDef::GetAmountStyle(CAmountStyle& style) { return ReadTypedStyle<CAmountStyle, XP_AMOUNT>(*this, style, 0); }

bool CFieldDef::GetFormulaStyle(CFormulaStyle& formula) { return ReadTypedStyle<CFormulaStyle, XP_FORMULA>(*this, formula, 0); }

bool CFieldDef::GetShadowStyle(CShadowStyle& style) { return ReadTypedStyle<CShadowStyle, XP_IMAGE_SHADOW>(*this, style, 0); }

bool CFieldDef::GetPictureStyle(CZtImageStyle& style) { return ReadTypedStyle<CZtImageStyle, XP_IMAGE>(*this, style, 0); }

bool CFieldDef::categoryDefault(XProperty* property) {
  auto* owner = m_pFactory ? XCast<CDataUnknown>(m_pFactory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> map;
  if (!owner || !owner->GetSubObject(kDefaultsClass, kCategoryDefaultsId, &map)) return false;
  auto* design = XCast<XChBoxDesign>(map.get());
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (!design || !design->GetDesignList(category(), &list) || !list || !list->GetItem(property->GetPropId(), &item)) return false;
  auto* data = XCast<CDataUnknown>(item.get());
  return data && data->ReadProp(property, 0);
}

bool CFieldDef::readFormats(XProperty* property, std::initializer_list<XObj*> records) {
  const LONG asked = property->GetMembers();
  if (!categoryDefault(property)) return false;
  LONG filled = property->GetMembers();
  for (XObj* object : records) {
    auto* record = XCast<XObject>(object);
    if (!record) continue;
    property->SetMembers(asked ? asked : -1);
    XVariant into;
    into.SetObject(property);
    if (record->GetValue(&into)) filled |= property->GetMembers();
  }
  property->SetMembers(filled);
  return true;
}

// The fields are applied to the format record, and the definition refers to the resulting one;
// without a record yet the category's default gives the fields the property leaves unset.
void CFieldDef::applyNumberFormat(XProperty* property) {
  XPtr<XProperty> fallback, applied;
  if (!XCreateProp(&fallback, property->GetPropId()) || !categoryDefault(fallback.get())) return;  // not this category's look
  if (!property->Duplicate(&applied) || !applied) return;
  XObject* const record = dynamic_cast<XObject*>(m_format.GetObject());
  if (!record) applied->CompleteFrom(*fallback, 0);
  const bool money = property->GetPropId() == XP_MONEY;
  if (auto* style = dynamic_cast<CMoneyStyle*>(applied.get()); style && money) DerivePositiveOrder(*style);
  ApplyProp(applied.get(), record, kFormatValue, money ? kMoneyFmtClass : kAmountFmtClass, money ? kMoneyFields : kAmountFields);
}

bool CFieldDef::GetFormula6(CFormula6& formula) {
  if (!m_formula) return false;
  formula = *m_formula;
  return true;
}

bool CFieldDef::GetDateTimeStyle(CDateTimeStyle& style) {
  if ((m_schema & 0xFF) != eftDate) return false;
  style.dateTimeFormat.SetString(m_format.GetText());
  style.members = CDateTimeStyle::M_DATE_TIME_FORMAT;
  return true;
}

bool CFieldDef::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const LONG requested = property->AllMembers ? property->AllMembers : -1;
  bool answered = false;
  if (auto* def = XCast<CFieldDefStyle>(property)) answered = GetFieldDefStyle(*def);
  else if (auto* name = XCast<CNameStyle>(property)) answered = GetNameStyle(*name);
  else if (auto* date = XCast<CDateTimeStyle>(property)) answered = GetDateTimeStyle(*date);
  else if (auto* formula = XCast<CFormula6>(property)) answered = GetFormula6(*formula);
  else answered = readByKind(property);
  property->SetMembers(answered ? property->GetMembers() & requested : 0);
  return answered;
}

// The looks held by format records; the older formula form is only ever the category's default.
bool CFieldDef::readByKind(XProperty* property) {
  switch (property->GetPropId()) {
    case XP_MONEY:
    case XP_AMOUNT: return readFormats(property, {m_format.GetObject()});
    case XP_TEXT: return readFormats(property, {m_textFont.get(), m_textFormat.get()});
    case XP_TEXT_SHADOW:
    case XP_IMAGE_SHADOW: return readFormats(property, {m_shadow.get()});
    case XP_IMAGE: return readFormats(property, {m_format.GetObject(), m_textFont.get(), m_textFormat.get()});
    case XP_FORMULA: return categoryDefault(property);
    default: return false;
  }
}

LONG CFieldDef::GetPropIds(const EXProperty** ids) { return XGetFieldDefPropIds(ids, static_cast<LONG>(m_schema)); }

LONG CFieldDef::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kNameValue: setName(static_cast<const WCHAR*>(data), length); break;
    case kSchemaValue: if (data) setSchema(*static_cast<const DWORD*>(data)); break;
    case kKindValue: if (data) setKind(*static_cast<const int16_t*>(data)); break;
    case kFlagsValue: if (data) setLowFlags(*static_cast<const BYTE*>(data)); break;
    case kHighFlagsValue: if (data) setHighFlags(*static_cast<const WORD*>(data)); break;
    case kDesignatedValue: if (data) setDesignated(*static_cast<const BYTE*>(data) != 0); break;
    case kPatternValue:
    case kFormatValue: setFormat(valueId, data, length); break;
    case kFontValue: case kTextFormatValue: case kShadowValue:
    case kPictureBackValue: case kPictureBoxValue: case kPictureShadowValue: setReference(valueId, data); break;
    default:
      if (setFormulaPart(valueId, data, length)) break;
      if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0) announce(code);
      break;
  }
  return 0;
}

// A control character becomes one blank, dropped at the start and after white space.
void CFieldDef::setName(const WCHAR* text, LONG length) {
  std::u16string name;
  if (text && length <= 0) length = static_cast<LONG>(std::char_traits<char16_t>::length(text));
  bool afterSpace = true;
  for (LONG i = 0; text && i < length; ++i) {
    const WCHAR c = text[i];
    if (u_iscntrl(c)) {
      if (!afterSpace) name += u' ';
      afterSpace = true;
      continue;
    }
    name += c;
    afterSpace = u_isspace(c);
  }
  const LONG code = CDataTNamed::SetValueById(kNameValue, name.c_str(), static_cast<LONG>(name.size()));
  if (code != 0) announce(code);
}

template <class T>
void CFieldDef::recordChange(LONG valueId, const T& old, const T& next) {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&next), 0, 0);
}

// The formula parts record bytes and packed words too.
template void CFieldDef::recordChange<BYTE>(LONG, const BYTE&, const BYTE&);
template void CFieldDef::recordChange<LONG>(LONG, const LONG&, const LONG&);

void CFieldDef::reportTypeChange(DWORD oldSchema, bool removed) {
  if (!m_pFactory) return;
  XVariant empty;
  empty.Reset(static_cast<DWORD>(ValueTagOf(oldSchema)));
  m_pFactory->NotifyIfActive<&XDataFactory::OnVariantChanged>(static_cast<XDataUnknown*>(this), empty, removed);
}

// Records the format's old value under its own id; clear empties it.
void CFieldDef::recordFormat(bool clear) {
  if (m_format.IsEmpty() || !m_pFactory) return;
  if (m_format.Tag() == XVariant::kText) {
    const std::u16string old = m_format.GetText();
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kPatternValue,
                                                              static_cast<const void*>(old.c_str()),
                                                              static_cast<LONG>(old.size()));
  } else {
    auto* object = dynamic_cast<XDataUnknown*>(m_format.GetObject());
    const LONG old = m_format.Tag() == XVariant::kLong ? m_format.GetLong() : object ? object->GetKey() : -1;
    m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(static_cast<XDataUnknown*>(this), kFormatValue,
                                                              static_cast<const void*>(&old), 0);
  }
  if (clear) m_format.Reset();
}

void CFieldDef::setSchema(DWORD schema) {
  const bool suspended = m_pFactory && m_pFactory->IsSuspended();
  if (suspended && (schema & kFormulaBit)) setKind(efoComputed);
  schema = (schema & ~kFormulaBit) | (m_kind == efoComputed ? kFormulaBit : 0);
  if (schema == m_schema) return;
  const DWORD old = m_schema;
  XPtr<CMapsTo6> kept;
  if (!replaying()) {
    if (XFieldNotices* p = project()) p->OnFieldKindChanging(this, static_cast<LONG>(schema));
    kept = takeMapForRetyping();
    if (m_flags & kPrimaryEMailFlag) setHighFlags(static_cast<WORD>(m_flags & ~kPrimaryEMailFlag & 0xFFC0));
  }
  recordFormat(true);
  dropReferences();
  recordChange(kSchemaValue, old, schema);
  m_schema = schema;
  applyCategoryDefaults();
  if (kept) {
    kept->SetValType(static_cast<EFieldSchema>(schema & ~kFormulaBit), nullptr, nullptr);
    m_formula->valueMap = kept.get();
  }
  if (!replaying()) {
    if (XFieldNotices* p = project()) p->OnFieldKindChanged(this, static_cast<LONG>(old));
    if (category() == kEMailCategory) announce(kProjectFormulasChanged);
  }
  if (m_kind == efoComputed) announceProject(kProjectFormulasChanged);
  announce(kSchemaChanged);
  reselectNameFields();
  if (ValueTagOf(old) != ValueTagOf(schema)) reportTypeChange(old, false);
}

void CFieldDef::setKind(int16_t kind) {
  // Office fields come from files; undo and redo put back whatever kind the field had.
  const bool raw = m_pFactory && (m_pFactory->IsSuspended() || m_pFactory->IsReplaying());
  if (!raw && kind != efoComputed) kind = efoPerson;
  if (kind == m_kind) return;
  const int16_t old = m_kind;
  if (!replaying()) {
    if (XFieldNotices* p = project()) p->OnFieldRoleChanging(this, kind);
    if (kind == efoComputed && (m_flags & 0x6)) setLowFlags(static_cast<BYTE>(m_flags & 0x39));
  }
  if (old == efoComputed) {
    releaseFormula(true, true);
    recordFormulaForDeletion();
    m_formula.reset();
    m_badCondition.clear();
    formulaChanged();
  }
  recordChange(kKindValue, old, kind);
  m_kind = kind;
  if (kind == efoComputed) {
    m_formula = std::make_unique<CFormula6>(CFormula6::kAllMembers);
    m_formula->lowerBound = CFormula6::kOpenLower;  // no clamp until one is set
    m_formula->upperBound = CFormula6::kOpenUpper;
    takeUpFormula(true, true);
    formulaChanged();
  }
  m_schema = kind == efoComputed ? m_schema | kFormulaBit : m_schema & ~kFormulaBit;
  if (!replaying())
    if (XFieldNotices* p = project()) p->OnFieldRoleChanged(this, old);
  announce(kKindChanged);
  reselectNameFields();
}

bool CFieldDef::isDesignated() const {
  XProject* p = m_pFactory ? m_pFactory->GetProject() : nullptr;
  return p && p->GetMarkedFieldDef(nullptr, nullptr) == m_key;
}

// The project keeps the designated field and records its change.
void CFieldDef::setDesignated(bool designated) {
  if (designated == isDesignated() || !m_pFactory) return;
  const LONG id = designated ? m_key : -1;
  if (auto* p = dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject())) p->SetValueById(kMarkedFieldDefValue, &id, 0);
}

void CFieldDef::reselectNameFields() {
  XProject* p = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (auto* project = dynamic_cast<XOrgProject*>(p); project && p->GetMode() == kFieldSelectionMode) project->UpdateKeyFieldDefs();
}

void CFieldDef::storeFlags(LONG valueId, WORD next) {
  const WORD old = m_flags;
  recordChange(valueId, old, next);
  m_flags = next;
}

// Clears the mask on every other definition that the predicate picks.
template <class Pred>
void CFieldDef::clearOnOthers(Pred others, LONG valueId, WORD mask) {
  XProject* p = m_pFactory ? m_pFactory->GetProject() : nullptr;
  XPtr<XIterator> defs;
  if (p) p->EnumFieldDefs(&defs);
  XPtr<XObj> element;
  while (defs && defs->GetNext(&element)) {
    auto* other = dynamic_cast<CFieldDef*>(element.get());
    if (!other || other == this || !(other->m_flags & mask) || !others(*other)) continue;
    const WORD bits = valueId == kFlagsValue ? (other->m_flags & ~mask & 0x3F) : (other->m_flags & ~mask & 0xFFC0);
    other->SetValueById(valueId, &bits, 0);
  }
}

void CFieldDef::setLowFlags(BYTE bits) {
  const WORD next = static_cast<WORD>((m_flags & 0xFFC0) | (bits & 0x3F));
  if (next == m_flags) return;
  const bool linkChanges = ((next ^ m_flags) & kLinkFlag) != 0;
  XFieldNotices* p = replaying() ? nullptr : project();
  if (linkChanges && p) p->OnFieldOptionChanging(this);
  if ((next & kExclusiveFlag) && !(m_flags & kExclusiveFlag) && !replaying())
    clearOnOthers([](CFieldDef&) { return true; }, kFlagsValue, kExclusiveFlag);
  storeFlags(kFlagsValue, next);
  if (linkChanges && p) p->OnFieldOptionChanged(this);
  announce(linkChanges ? kLinkChanged : kFlagsChanged);
}

void CFieldDef::setHighFlags(WORD bits) {
  const WORD next = static_cast<WORD>((m_flags & 0x3F) | (bits & 0xFFC0));
  if (next == m_flags) return;
  const bool eMail = category() == kEMailCategory;
  const bool gains = (next & kPrimaryEMailFlag) && !(m_flags & kPrimaryEMailFlag);
  const bool loses = !(next & kPrimaryEMailFlag) && (m_flags & kPrimaryEMailFlag);
  if (eMail && gains && !replaying())
    clearOnOthers([](CFieldDef& o) { return o.category() == kEMailCategory; }, kHighFlagsValue, kPrimaryEMailFlag);
  storeFlags(kHighFlagsValue, next);
  announce(kFlagsChanged);
  if (eMail && loses && !replaying()) announce(kProjectFormulasChanged);
}

// A pattern for dates (99), a name-format number for names (106); the format records of money,
// amounts and pictures are not kept yet, so their ids change nothing.
void CFieldDef::setFormat(LONG valueId, const void* data, LONG length) {
  const LONG type = static_cast<LONG>(m_schema & 0xFF);
  if (valueId == kFormatValue && (type == eftMoney || type == eftAmount || type == eftPicture) && setFormatObject(type, data))
    return;
  XVariant next;
  if (valueId == kPatternValue && type == eftDate) {
    const auto* text = static_cast<const WCHAR*>(data);
    const size_t n = !text ? 0 : length > 0 ? static_cast<size_t>(length) : std::char_traits<char16_t>::length(text);
    next.SetString(std::u16string(text ? text : u"", n).c_str());
  } else if (valueId == kFormatValue && type == eftName && data) {
    next.SetTag5(*static_cast<const LONG*>(data));
  } else {
    return;
  }
  if (next == m_format) return;
  recordFormat(false);
  if (m_pFactory && next.Tag() == XVariant::kText) {
    const std::u16string text = next.GetText();
    m_pFactory->NotifyIfActive<&XDataFactory::RecordNewValue>(static_cast<XDataUnknown*>(this), kPatternValue,
                                                              static_cast<const void*>(text.c_str()),
                                                              static_cast<LONG>(text.size()));
  } else if (m_pFactory) {
    const LONG number = next.GetLong();
    m_pFactory->NotifyIfActive<&XDataFactory::RecordNewValue>(static_cast<XDataUnknown*>(this), kFormatValue,
                                                              static_cast<const void*>(&number), 0);
  }
  m_format = next;
  announce(kFormatChanged);
}

void CFieldDef::WriteProp(XProperty* property) {
  if (auto* def = dynamic_cast<CFieldDefStyle*>(property)) applyFieldDefStyle(*def);
  else if (auto* date = dynamic_cast<CDateTimeStyle*>(property)) {
    if (!(date->members & CDateTimeStyle::M_DATE_TIME_FORMAT) || (m_schema & 0xFF) != eftDate) return;
    const std::u16string pattern = date->dateTimeFormat.Tag() == XVariant::kText ? date->dateTimeFormat.GetText() : u"";
    SetValueById(kPatternValue, pattern.c_str(), static_cast<LONG>(pattern.size()));
  } else if (auto* name = dynamic_cast<CNameStyle*>(property)) {
    if ((name->members & CNameStyle::M_NAME_FORMAT) && (m_schema & 0xFF) == eftName)
      SetValueById(kFormatValue, &name->nameFormat, 0);
  } else if (property->GetPropId() == XP_MONEY || property->GetPropId() == XP_AMOUNT) {
    applyNumberFormat(property);
  } else if (auto* formula = dynamic_cast<CFormula6*>(property)) applyFormula(*formula);
  else if (auto* older = dynamic_cast<CFormulaStyle*>(property)) {
    CFormula6 converted;
    if (XConvertFormula(&converted, older)) applyFormula(converted);
  } else {
    CDataTNamed::WriteProp(property);
  }
}

// The flag bits, the kind (never to a formula field here) and the schema (for a formula field
// only when its formula gives that schema).
void CFieldDef::applyFieldDefStyle(const CFieldDefStyle& style) {
  const LONG m = style.members;
  const DWORD f = style.flags;
  const LONG lowMask = (m & CFieldDefStyle::M_FLAG1 ? 0x2 : 0) | (m & CFieldDefStyle::M_FLAG2 ? 0x4 : 0) |
                       (m & CFieldDefStyle::M_HYPERLINKED ? 0x8 : 0) | (m & CFieldDefStyle::M_MULTI_RECORDS_FIELD ? 0x20 : 0);
  if (lowMask) {
    const BYTE bits = static_cast<BYTE>((m_flags & 0x3F & ~lowMask) | (f & lowMask));
    SetValueById(kFlagsValue, &bits, 0);
  }
  if (m & CFieldDefStyle::M_FLAG4) setDesignated((f & 0x10) != 0);
  if ((m & CFieldDefStyle::M_OWNER) && style.owner != efoComputed) {
    const auto kind = static_cast<int16_t>(style.owner);
    SetValueById(kKindValue, &kind, 0);
  }
  if (m & CFieldDefStyle::M_SCHEMA) {
    const DWORD schema = static_cast<DWORD>(style.schema) & ~kFormulaBit;
    const bool fits = !m_formula || (static_cast<DWORD>(XGetSchemaFormula(m_formula.get(), static_cast<int>(schema))) & ~kFormulaBit) == schema;
    if (fits) SetValueById(kSchemaValue, &schema, 0);
  }
  if (m & CFieldDefStyle::M_PRIMARY_EMAIL) {
    const WORD high = static_cast<WORD>((m_flags & 0xFFC0 & ~0x40) | (f & 0x40));
    SetValueById(kHighFlagsValue, &high, 0);
  }
}

// A shared format record of the project; an id that names none (-1 included) finds nothing.
XObj* CFieldDef::findFormat(LONG classId, const void* data) {
  auto* owner = m_pFactory ? XCast<CDataUnknown>(m_pFactory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> found;
  if (!owner || !data || !owner->GetSubObject(classId, StoredValue<LONG>(data), &found)) return nullptr;
  return dynamic_cast<XObj*>(found.get());
}

void CFieldDef::Recache(XRecache* recache) {
  for (XPtr<XObj>* slot : {std::addressof(m_textFont), std::addressof(m_textFormat), std::addressof(m_shadow)})
    RemapHeld(*slot, recache);
  XPtr<XObj> format(m_format.Tag() == XVariant::kObject ? m_format.GetObject() : nullptr);
  if (RemapHeld(format, recache)) m_format.SetObject(format.get());
}

void CFieldDef::TranslateRefs(RefTranslator& translator) {
  for (XPtr<XObj>* slot : {std::addressof(m_textFont), std::addressof(m_textFormat), std::addressof(m_shadow)})
    translator.Replace(*slot);
  if (XObj* format = m_format.GetObject()) {
    const XPtr<XObj> found = translator.Translate(format);
    if (found) m_format.SetObject(found.get());
    else m_format.Reset();
  }
  if (m_formula) translateMap(translator);
}

// The category's looks, unrecorded: a definition always refers to a font, a text format and a
// shadow (for pictures a background, a box format and a shadow), and to its value format.
void CFieldDef::applyCategoryDefaults() {
  auto* factory = m_pFactory;
  const EXProperty* kinds = nullptr;
  const LONG count = factory ? XGetFieldDefPropIds(&kinds, static_cast<LONG>(m_schema)) : 0;
  const auto cached = [&](XProperty* look, LONG classId) {
    XDataUnknown* record = factory->GetCached(look, classId);
    return XPtr<XObj>(record ? dynamic_cast<XObj*>(record) : nullptr);
  };
  for (LONG i = count - 1; i >= 0; --i) {
    XPtr<XProperty> look;
    if (!XCreateProp(&look, kinds[i]) || !categoryDefault(look.get())) continue;
    switch (kinds[i]) {
      case XP_DATE_TIME:
        if (auto* date = dynamic_cast<CDateTimeStyle*>(look.get())) m_format.SetString(date->dateTimeFormat.GetText());
        break;
      case XP_NAME:
        if (auto* name = dynamic_cast<CNameStyle*>(look.get())) m_format.SetTag5(name->nameFormat);
        break;
      case XP_TEXT: m_textFont = cached(look.get(), kFontFmtClass), m_textFormat = cached(look.get(), kTextFmtClass); break;
      case XP_TEXT_SHADOW:
      case XP_IMAGE_SHADOW: m_shadow = cached(look.get(), kShadowFmtClass); break;
      case XP_IMAGE:
        m_format.SetObject(cached(look.get(), kPictureFmtClass).get());
        m_textFont = cached(look.get(), kBckFmtClass), m_textFormat = cached(look.get(), kBoxFmtClass);
        break;
      case XP_AMOUNT: m_format.SetObject(cached(look.get(), kAmountFmtClass).get()); break;
      case XP_MONEY: m_format.SetObject(cached(look.get(), kMoneyFmtClass).get()); break;
      default: break;
    }
  }
}

// The money, amount or picture format record; true when the id was taken as one.
bool CFieldDef::setFormatObject(LONG type, const void* data) {
  const LONG cls = type == eftMoney ? kMoneyFmtClass : type == eftAmount ? kAmountFmtClass : kPictureFmtClass;
  XObj* next = findFormat(cls, data);
  if (!next || next == m_format.GetObject()) return true;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(
        static_cast<XDataUnknown*>(this), kFormatValue, dynamic_cast<XDataUnknown*>(m_format.GetObject()),
        dynamic_cast<XDataUnknown*>(next));
  m_format.SetObject(next);
  announce(kFlagsChanged);
  return true;
}

bool CFieldDef::setReference(LONG valueId, const void* data) {
  const bool pictureId = valueId >= kPictureBackValue;
  // The ids of the other category name records of other classes than the definition holds, and
  // its writer would store them under its own ids. Undo and redo replay what was recorded.
  if (pictureId != isPicture() && !replaying()) return true;
  XPtr<XObj>* slot = valueId == kFontValue || valueId == kPictureBackValue     ? std::addressof(m_textFont)
                     : valueId == kTextFormatValue || valueId == kPictureBoxValue ? std::addressof(m_textFormat)
                                                                                  : std::addressof(m_shadow);
  const LONG cls = valueId == kShadowValue || valueId == kPictureShadowValue ? kShadowFmtClass
                   : slot == std::addressof(m_textFont) ? (pictureId ? kBckFmtClass : kFontFmtClass)
                                         : (pictureId ? kBoxFmtClass : kTextFmtClass);
  XObj* next = findFormat(cls, data);
  if (!next || next == slot->get()) return true;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), valueId,
                                                                     dynamic_cast<XDataUnknown*>(slot->get()),
                                                                     dynamic_cast<XDataUnknown*>(next));
  *slot = next;
  announce(kFlagsChanged);
  return true;
}

// The references of pictures and of other definitions are records of other classes.
void CFieldDef::dropReferences() {
  const bool picture = isPicture();
  const LONG ids[] = {picture ? kPictureBackValue : kFontValue, picture ? kPictureBoxValue : kTextFormatValue,
                      picture ? kPictureShadowValue : kShadowValue};
  XPtr<XObj>* slots[] = {std::addressof(m_textFont), std::addressof(m_textFormat), std::addressof(m_shadow)};
  for (size_t i = 0; i < std::size(ids); ++i) {
    if (!*slots[i]) continue;
    if (m_pFactory)
      m_pFactory->NotifyIfActive<&XDataFactory::RecordOldReference>(static_cast<XDataUnknown*>(this), ids[i],
                                                                    dynamic_cast<XDataUnknown*>(slots[i]->get()));
    slots[i]->Release();
  }
}

void CFieldDef::writeReferences(XAction* visitor, DWORD target) {
  const bool picture = isPicture();
  if (picture && target < kOldEMailTarget) return;  // older files keep no picture formats here
  const LONG ids[] = {picture ? kPictureBackValue : kFontValue, picture ? kPictureBoxValue : kTextFormatValue,
                      picture ? kPictureShadowValue : kShadowValue};
  const XObj* refs[] = {m_textFont.get(), m_textFormat.get(), m_shadow.get()};
  for (size_t i = 0; i < std::size(ids); ++i)
    if (auto* ref = dynamic_cast<XDataUnknown*>(const_cast<XObj*>(refs[i]))) {
      const LONG id = ref->GetKey();
      visitor->VisitValue(ids[i], &id, 0);
    }
}

// The flag word the project gives new fields of the definition's category.
WORD CFieldDef::defaultFlags() {
  XPtr<XProperty> look;
  if (!XCreateProp(&look, XP_FIELD_DEF) || !categoryDefault(look.get())) return 0;
  const auto* style = dynamic_cast<CFieldDefStyle*>(look.get());
  return style ? static_cast<WORD>(style->flags) : 0;
}

bool CFieldDef::Attach() {
  if (!replaying()) {
    m_schema = kNewSchema;
    m_kind = efoPerson;
    m_flags = defaultFlags();
    applyCategoryDefaults();
  }
  const bool attached = CDataTNamed::Attach();
  if (attached && m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnVariantChanged>(static_cast<XDataUnknown*>(this), XVariant(), false);
  return attached;
}

void CFieldDef::DropKey() {
  reportTypeChange(m_schema, true);
  if (!replaying() && m_formula) {
    CFormula6 cleared(CFormula6::M_EXPRESSION | CFormula6::M_FUNCTION);
    applyFormula(cleared);
  }
  if (!replaying()) setDesignated(false);
  if (!replaying() && (m_flags & kPrimaryEMailFlag)) setHighFlags(static_cast<WORD>(m_flags & ~kPrimaryEMailFlag & 0xFFC0));
  if (!replaying() && m_pOwner) {
    // The project records the old place, so that undo puts the definition back there.
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    m_pOwner->SetValueById(kPlaceBefore, &toEnd, kFieldDefClass);
  }
  CDataTNamed::DropKey();
}

void CFieldDef::EnumValues(XAction* visitor) {
  const DWORD* version = visitor->GetVersion();
  const DWORD target = version ? *version : kOldEMailTarget;
  DWORD schema = m_schema;
  if (target < kOldEMailTarget && category() == kEMailCategory) schema = efsGeneral | (m_schema & kFormulaBit);
  visitor->VisitValue(kSchemaValue, &schema, 0);
  visitor->VisitValue(kKindValue, &m_kind, 0);
  if (m_formula) writeFormula(visitor, target);
  const WORD low = static_cast<WORD>(m_flags & 0x3F);  // id 50 is a 16-bit value
  visitor->VisitValue(kFlagsValue, &low, 0);
  if (target >= kOldEMailTarget) visitor->VisitValue(kHighFlagsValue, &m_flags, 0);
  if (isDesignated()) {
    const BYTE designated = 1;
    visitor->VisitValue(kDesignatedValue, &designated, 0);
  }
  if (m_format.Tag() == XVariant::kText) {
    const std::u16string text = m_format.GetText();
    visitor->VisitValue(kPatternValue, text.c_str(), static_cast<LONG>(text.size()));
  } else if (m_format.Tag() == XVariant::kLong) {
    const LONG number = m_format.GetLong();
    visitor->VisitValue(kFormatValue, &number, 0);
  } else if (auto* object = dynamic_cast<XDataUnknown*>(m_format.GetObject())) {
    const LONG id = object->GetKey();
    visitor->VisitValue(kFormatValue, &id, 0);
  }
  writeReferences(visitor, target);
  CDataTNamed::EnumValues(visitor);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CFieldDef, vlx::kFieldDefClass> g_fieldDefCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kFieldDefClass));

}  // namespace
