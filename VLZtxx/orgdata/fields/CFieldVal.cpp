#include "orgdata/fields/CFieldVal.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/formulas/ProjectLocale.h"
#include "orgdata/tree/BoxNotices.h"
#include "orgdata/tree/CPerson.h"
#include "platform/Currency.h"
#include "vlx/XCast.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kChartValuesChanged = 0x20000;
constexpr LONG kPercentage = efsPercentage;

XLocaleInfo& LocaleOf(XDataFactory* factory) { return ProjectLocale(factory ? factory->GetIFHolder() : nullptr); }

size_t LengthOf(const WCHAR* text, LONG length) {
  if (!text) return 0;
  return length > 0 ? static_cast<size_t>(length) : std::char_traits<char16_t>::length(text);
}

bool IsWhite(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

using PictureProp = CPropT<CPictureImage, XP_PICTURE_IMAGE>;

// Picture records answer no data query: they are reached as the data objects they are.
CDataUnknown* DataOf(XObj* object) { return dynamic_cast<CDataUnknown*>(object); }

// The project's picture record of the kind and location, found or made; 0 is the empty picture.
LONG PictureId(XDataFactory* factory, LONG kind, const std::u16string& location) {
  XPtr<PictureProp> image;
  if (!factory || (kind != 1 && kind != 2) || !PictureProp::Create(&image)) return 0;
  image->storage = static_cast<EImgStgType>(kind);
  image->name.SetString(location.c_str());
  image->members = CPictureImage::M_PICTURE;
  XDataUnknown* record = factory->GetCached(image.get(), kPictureUrlClass);
  return record ? record->GetKey() : 0;
}

// The record of a text the locale reads as a picture reference.
LONG PictureIdOfText(XDataFactory* factory, const WCHAR* text) {
  std::u16string location;
  const LONG kind = LocaleOf(factory).ParsePicture(text ? text : u"", location);
  return PictureId(factory, kind, location);
}

// The record of this project equal to a picture object of any project.
LONG PictureIdOfObject(XDataFactory* factory, XObj* object) {
  CDataUnknown* data = DataOf(object);
  if (!data || data->GetClassId() != kPictureUrlClass) return 0;
  if (data->GetFactory() == factory) return data->GetKey();
  XPtr<PictureProp> image;
  XVariant value;
  if (!PictureProp::Create(&image)) return 0;
  image->members = CPictureImage::M_PICTURE;
  value.SetObject(image.get());
  if (!static_cast<XObject*>(data)->GetValue(&value)) return 0;
  XDataUnknown* record = factory->GetCached(image.get(), kPictureUrlClass);
  return record ? record->GetKey() : 0;
}

// The location a picture value names; empty without a picture.
std::u16string PictureText(const XVariant& value) {
  XPtr<XObject> picture(value.Tag() == XVariant::kObject ? value.GetObject() : nullptr);
  return picture ? std::u16string(picture->GetName().GetString()) : std::u16string();
}

}  // namespace

CFieldVal::CFieldVal(CDataUnknown* owner, LONG key) : CDataHolded(owner, key), m_fieldDef(CFieldDef::Find(m_pFactory, key)) {}

CFieldVal::CFieldVal(CDataUnknown* owner, LONG key, XChFieldDef* fieldDef) : CDataHolded(owner, key), m_fieldDef(fieldDef) {}

bool CFieldVal::GetFieldDef(XChFieldDef** fieldDef) {
  return m_fieldDef ? XObjCopyRef(m_fieldDef.get(), fieldDef) : XNoInterface(fieldDef);
}

bool CFieldVal::GetFieldValStyle(CFieldValStyle& style) {
  style.value.Reset();
  if (hasLinkFlag()) style.value.SetString(link().GetString());
  style.members = CFieldValStyle::M_VALUE;
  return true;
}

LONG CFieldVal::GetValueTag() { return SchemaToValueKind(GetType()); }

// A box and its linked box (a clone and its source) show one value: both are set.
bool CFieldVal::SetBoxValue(const XVariant& value) {
  auto* box = dynamic_cast<CPosition*>(m_pOwner);
  if (!box) return false;
  box->DropLayoutCache();
  CallSetValue(value);
  if (CPosition* linked = box->LinkBox()) {
    linked->DropLayoutCache();
    XPtr<XDataUnknown> twin;
    if (linked->GetSubObject(kFieldValueClass, m_key, &twin))
      if (auto* other = dynamic_cast<CDataUnknown*>(twin.get())) other->CallSetValue(value);
  }
  return true;
}

LONG CFieldVal::GetPerson(XChPerson** person) {
  XPtr<XChPerson> owner(static_cast<XObj*>(m_pOwner));
  XObjCopyRef(owner.get(), person);
  return owner ? owner->GetId() : -1;
}

LONG CFieldVal::GetOffice(XChOffice** office) {
  XPtr<XChOffice> owner(static_cast<XObj*>(m_pOwner));
  XObjCopyRef(owner.get(), office);
  return owner ? owner->GetId() : -1;
}

bool CFieldVal::HasName() {
  XPtr<XObject> def(static_cast<XObj*>(m_fieldDef.get()));
  return def && def->HasName();
}

CString CFieldVal::GetName() {
  XPtr<XObject> def(static_cast<XObj*>(m_fieldDef.get()));
  return def ? def->GetName() : CString();
}

bool CFieldVal::ReadProp(XProperty* property, LONG) {
  auto* style = dynamic_cast<CFieldValStyle*>(property);
  if (!style) return false;
  GetFieldValStyle(*style);
  return true;
}

void CFieldVal::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<CFieldValStyle*>(property);
  if (!style || !(style->members & CFieldValStyle::M_VALUE) || !hasLinkFlag()) return;
  SetValueById(kLinkValue, style->value.GetText(), 0);
}

bool CFieldVal::GetValue(XVariant& value) {
  value = m_value;
  if (!m_value.IsEmpty()) return true;
  if (GetValueTag() == XVariant::kText) value.SetString(u"");
  if (GetType() == eftPicture) {
    XPtr<XDataUnknown> none;  // the project's empty picture
    auto* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
    if (project && project->GetSubObject(kPictureUrlClass, 0, &none) && none) value.SetObject(none.get());
  }
  return true;
}

// What the value read and the definition's FormatValue give, without the copy: no value reads as
// the empty text.
bool CFieldVal::GetShownText(std::u16string_view& text) {
  LoadOnDemand(kOnDemandValues);
  auto* def = XCast<CFieldDef>(m_fieldDef.get());
  if (!def || !def->ShowsTextAsIs() || !(m_value.IsEmpty() || m_value.Tag() == XVariant::kText)) return false;
  text = m_value.GetText();
  return true;
}

void CFieldVal::setPictureOrEmpty(LONG id) {
  if (id != 0) setPicture(id);
  else setEmpty();
}

bool CFieldVal::hasLinkFlag() {
  CFieldDefStyle style;
  return m_fieldDef && m_fieldDef->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

// Input that does not fit the field is refused: the value stays and the command learns why.
void CFieldVal::refuse() {
  if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
}

void CFieldVal::setFromText(const WCHAR* text) {
  XLocaleInfo& locale = LocaleOf(m_pFactory);
  CY money = 0;
  double number = 0;
  switch (GetType()) {
    case eftText:
    case eftName:
      if (text[0]) setText(text, 0);
      else setEmpty();
      break;
    case eftMoney:
      if (GetSchema() == kPercentage ? locale.ParsePercent(text, money) : locale.ParseMoney(text, money, nullptr))
        setMoney(money);
      else refuse();
      break;
    case eftAmount:
      if (locale.ParseAmount(text, number, nullptr)) setNumber(number);
      else refuse();
      break;
    case eftDate:
      if (locale.ParseDate(text, number)) setNumber(number);
      else refuse();
      break;
    case eftPicture: setPictureOrEmpty(PictureIdOfText(m_pFactory, text)); break;
    default: refuse(); break;
  }
}

void CFieldVal::SetValue(const XVariant& value) {
  const DWORD tag = value.Tag();
  const LONG type = GetType();
  if (type < eftText || type > eftDate) return;
  if (tag == XVariant::kText) return setFromText(value.GetText());
  switch (type) {
    case eftMoney: if (tag == XVariant::kMoney) return setMoney(value.GetMoney()); break;
    case eftAmount:
      if (tag == XVariant::kNumber) return setNumber(value.GetDouble());
      if (tag == XVariant::kLong) return setNumber(static_cast<double>(value.GetLong()));
      break;
    case eftDate:
      if (tag == XVariant::kDate) return setNumber(value.GetDouble());
      if (tag != XVariant::kEmpty) return;
      break;
    case eftPicture:
      if (tag == XVariant::kObject) return setPictureOrEmpty(PictureIdOfObject(m_pFactory, value.GetObject()));
      break;
    default: break;
  }
  setEmpty();
}

LONG CFieldVal::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kLinkValue: setLink(static_cast<const WCHAR*>(data), length); break;
    case kTextValue: setText(static_cast<const WCHAR*>(data), length); break;
    case kMoneyValue: if (data) setMoney(*static_cast<const LONGLONG*>(data)); break;
    case kNumberValue: if (data) setNumber(*static_cast<const double*>(data)); break;
    case kPictureValue: if (data) setPicture(*static_cast<const LONG*>(data)); break;
    case kEmptyValue: setEmpty(); break;
    default: break;
  }
  return 0;
}

// One side of the value for undo, under the id that sets it back.
void CFieldVal::recordSide(bool old) {
  if (!m_pFactory || m_pFactory->IsSuspended()) return;  // a read or a silent change records nothing
  auto* self = static_cast<XDataUnknown*>(this);
  auto record = old ? &XDataFactory::RecordOldValue : &XDataFactory::RecordNewValue;
  auto put = [&](LONG id, const void* data, LONG count) { (m_pFactory->*record)(self, id, data, count); };
  const LONGLONG money = m_value.GetMoney();
  const double number = m_value.GetDouble();
  switch (m_value.Tag()) {
    case XVariant::kObject: {
      XDataUnknown* picture = DataOf(m_value.GetObject());
      old ? m_pFactory->RecordOldReference(self, kPictureValue, picture) : m_pFactory->RecordNewReference(self, kPictureValue, picture);
      break;
    }
    case XVariant::kText: {
      const WCHAR* text = m_value.GetText();
      put(kTextValue, text, static_cast<LONG>(std::char_traits<WCHAR>::length(text)));
      break;
    }
    case XVariant::kMoney: put(kMoneyValue, &money, 0); break;
    case XVariant::kNumber:
    case XVariant::kDate: put(kNumberValue, &number, 0); break;
    default: put(kEmptyValue, nullptr, 0); break;
  }
}

void CFieldVal::announce() {
  if (!m_pFactory || m_pFactory->IsSuspended() || !m_pOwner) return;
  const LONG ownerClass = m_pOwner->GetClassId();
  if (ownerClass == kOfficeClass) {
    NotifyOfficeBoxes(m_pFactory, XPtr<XChOffice>(XCast<XChOffice>(m_pOwner)).get(), kChartValuesChanged);
  } else if (ownerClass == kPersonClass) {
    if (const XPtr<CPerson> person(XCast<CPerson>(m_pOwner)); person)
      ForEachHeld(person->Offices(), [&](XChOffice* office) { NotifyOfficeBoxes(m_pFactory, office, kChartValuesChanged); });
  } else {
    m_pFactory->NotifyChanged(m_pOwner, kBoxChanged);
    return;
  }
  m_pFactory->NotifyChanged(m_pOwner, kOwnerChanged);
}

// A value of the same tag is one change record; another tag records the old and the new side.
// A read or a silent change records and announces nothing: the value is all it takes.
void CFieldVal::replace(XVariant&& next, bool sameTag, LONG valueId, const void* oldData, const void* newData,
                        LONG oldCount, LONG newCount) {
  if (!m_pFactory || m_pFactory->IsSuspended()) {
    m_value = std::move(next);
    return;
  }
  if (sameTag)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId, oldData,
                                                              newData, oldCount, newCount);
  else recordSide(true);
  m_value = std::move(next);
  if (!sameTag) recordSide(false);
  announce();
}

const CString& CFieldVal::link() const {
  static const CString none;
  return m_link ? *m_link : none;
}

void CFieldVal::setLink(const WCHAR* text, LONG length) {
  const CString next(std::u16string(text ? text : u"", LengthOf(text, length)).c_str());
  if (next == link()) return;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(
        static_cast<XDataUnknown*>(this), kLinkValue, static_cast<const void*>(link().GetString()),
        static_cast<const void*>(next.GetString()), link().GetLength(), next.GetLength());
  if (next.IsEmpty()) m_link.reset();
  else m_link = std::make_unique<CString>(next);
  if (m_pFactory && m_pOwner && m_pOwner->GetClassId() != kPositionClass) m_pFactory->NotifyChanged(m_pOwner, kLinkChanged);
}

// Texts of text and name fields: tabs become eight spaces, white space alone empties the value.
// A text with no tab to widen is taken where it lies, to its length; one with tabs is widened in
// the thread's buffer, which a read reuses from field to field but which takes a call to reach.
void CFieldVal::setText(const WCHAR* text, LONG length) {
  std::u16string_view next(text ? text : u"", LengthOf(text, length));
  const LONG type = GetType();
  const bool plain = type == eftText || type == eftName;
  if (plain && std::all_of(next.begin(), next.end(), IsWhite)) return setEmpty();
  const size_t firstTab = plain ? static_cast<size_t>(std::find(next.begin(), next.end(), u'\t') - next.begin()) : next.size();
  if (firstTab != next.size()) {
    thread_local std::u16string widened;
    std::u16string& buffer = widened;
    buffer.assign(next);
    for (size_t tab = firstTab; tab != std::u16string::npos; tab = buffer.find(u'\t', tab + 8)) buffer.replace(tab, 1, 8, u' ');
    next = buffer;
  }
  if (m_value.Tag() == XVariant::kText && next == m_value.GetText()) return;
  const WCHAR* data = next.data();  // the change record takes its length
  XVariant value;
  value.SetString(data, next.size());
  const WCHAR* old = m_value.GetText();  // read by replace before the value changes
  replace(std::move(value), m_value.Tag() == XVariant::kText, kTextValue, old, data,
          static_cast<LONG>(std::char_traits<WCHAR>::length(old)), static_cast<LONG>(next.size()));
}

void CFieldVal::setMoney(LONGLONG money) {
  if (m_value.Tag() == XVariant::kMoney && m_value.GetMoney() == money) return;
  XVariant value;
  value.SetMoney(money);
  const LONGLONG old = m_value.GetMoney();
  replace(std::move(value), m_value.Tag() == XVariant::kMoney, kMoneyValue, &old, &money, 0, 0);
}

// Only amount and date fields hold a double: anything else would give a payload of the wrong tag.
void CFieldVal::setNumber(double number) {
  const bool same = m_value.Tag() == XVariant::kNumber || m_value.Tag() == XVariant::kDate;
  const LONG tag = same ? static_cast<LONG>(m_value.Tag()) : GetValueTag();
  if (tag != XVariant::kNumber && tag != XVariant::kDate) return;
  if (same && m_value.GetDouble() == number) return;
  XVariant value;
  value.Reset(static_cast<DWORD>(tag));
  value.SetDouble(number);
  const double old = m_value.GetDouble();
  replace(std::move(value), same, kNumberValue, &old, &number, 0, 0);
}

void CFieldVal::setPicture(LONG id) {
  XPtr<XDataUnknown> picture;
  CDataUnknown* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
  const bool found = project && id != 0 && project->GetSubObject(kPictureUrlClass, id, &picture);
  if (!found) {
    if (m_pFactory && m_pFactory->IsSuspended()) setEmpty();
    return;  // outside loading an unknown reference changes nothing
  }
  if (m_value.Tag() == XVariant::kObject && m_value.GetObject() == static_cast<XObj*>(picture.get())) return;
  recordSide(true);
  m_value.SetObject(picture.get());
  recordSide(false);
  announce();
}

void CFieldVal::setEmpty() {
  if (m_value.IsEmpty()) return;
  recordSide(true);
  m_value.Reset();
  recordSide(false);
  announce();
}

bool CFieldVal::Attach() {
  DataUseGuard guard(this);
  // A value object made again after a deletion starts empty; the emptying is recorded so that
  // undoing the deletion brings the old value back.
  if (m_pFactory && !m_pFactory->IsReplaying() && m_value.Tag() != XVariant::kEmpty) setEmpty();
  return CDataHolded::Attach();
}

void CFieldVal::DropKey() {
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

void CFieldVal::EnumRefs(XAction* visitor) {
  if (m_fieldDef) visitor->VisitRef(m_fieldDef.get());
  if (m_value.Tag() == XVariant::kObject && m_value.GetObject()) visitor->VisitRef(m_value.GetObject());
}

// A picture value follows its record when a pass replaces it (embedding, shared formats); the
// pass itself is not undone, so neither is the swap.
void CFieldVal::Recache(XRecache* recache) {
  XPtr<XObj> picture(m_value.Tag() == XVariant::kObject ? m_value.GetObject() : nullptr);
  if (RemapHeld(picture, recache)) m_value.SetObject(picture.get());
}

// A value whose field the file gives another type (an older version's schema) stays out.
void CFieldVal::EnumValues(XAction* visitor) {
  const LONGLONG money = m_value.GetMoney();
  const double number = m_value.GetDouble();
  LONG written = 0;
  const bool typeKept = !visitor->GetWrittenSchema(m_key, written) || (written & 0xFF) == GetType();
  switch (typeKept ? m_value.Tag() : XVariant::kEmpty) {
    case XVariant::kObject:
      if (XDataUnknown* picture = DataOf(m_value.GetObject())) {
        const LONG id = picture->GetKey();
        visitor->VisitValue(kPictureValue, &id, 0);
      }
      break;
    case XVariant::kText: {
      const WCHAR* const text = m_value.GetText();  // read in place: a copy would cost every value of every save
      visitor->VisitValue(kTextValue, text, static_cast<LONG>(std::char_traits<WCHAR>::length(text)));
      break;
    }
    case XVariant::kMoney: visitor->VisitValue(kMoneyValue, &money, 0); break;
    case XVariant::kNumber:
    case XVariant::kDate: visitor->VisitValue(kNumberValue, &number, 0); break;
    default: break;
  }
  if (!link().IsEmpty() && hasLinkFlag()) visitor->VisitValue(kLinkValue, link().GetString(), link().GetLength());
}

// Before the schema changes: the value becomes the text or number the new type can read.
void CFieldVal::OnFieldKindChanging(XDataUnknown*, LONG newWord) {
  const LONG type = GetType();
  if ((newWord & 0xFF) == type || m_value.IsEmpty()) return;
  recordSide(true);
  const LONG next = newWord & 0xFF;
  if (type == eftMoney && next == eftAmount) {
    const double number = CurrencyToDouble(m_value.GetMoney());
    m_value.Reset(XVariant::kNumber);
    m_value.SetDouble(number);
  } else if (type == eftAmount && next == eftMoney) {
    CY money = 0;
    if (CurrencyFromDouble(m_value.GetDouble(), money)) {
      m_value.SetMoney(money);
    } else {
      m_value.Reset();  // beyond the currency range: emptied, never the most negative value
      refuse();
    }
  } else if (type == eftPicture) {
    m_value.SetString(PictureText(m_value).c_str());
  } else if (m_fieldDef) {
    m_fieldDef->FormatValue(m_value);
  }
}

void CFieldVal::parseForType(DWORD schema) {
  XLocaleInfo& locale = LocaleOf(m_pFactory);
  const std::u16string text = m_value.GetText();
  CY money = 0;
  double number = 0;
  switch (schema & 0xFF) {
    case eftText:
    case eftName: if (m_value.Tag() == XVariant::kText && text.empty()) m_value.Reset(); return;
    case eftMoney:
      if (m_value.Tag() == XVariant::kMoney) return;
      if (schema == kPercentage ? locale.ParsePercent(text.c_str(), money) : locale.ParseMoney(text.c_str(), money, nullptr))
        m_value.SetMoney(money);
      else m_value.Reset();
      return;
    case eftAmount:
    case eftDate: {
      const bool amount = (schema & 0xFF) == eftAmount;
      if (amount && m_value.Tag() == XVariant::kNumber) return;
      const bool parsed = amount ? locale.ParseAmount(text.c_str(), number, nullptr) : locale.ParseDate(text.c_str(), number);
      m_value.Reset(parsed ? (amount ? XVariant::kNumber : XVariant::kDate) : XVariant::kEmpty);
      if (parsed) m_value.SetDouble(number);
      return;
    }
    case eftPicture: {
      const LONG id = m_value.Tag() == XVariant::kText ? PictureIdOfText(m_pFactory, text.c_str()) : 0;
      XPtr<XDataUnknown> picture;
      auto* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
      m_value.Reset();
      if (id != 0 && project && project->GetSubObject(kPictureUrlClass, id, &picture) && picture) m_value.SetObject(picture.get());
      return;
    }
    default: m_value.Reset(); return;
  }
}

// After the schema changed: the text is read for the new type.
void CFieldVal::OnFieldKindChanged(XDataUnknown*, LONG oldWord) {
  const DWORD schema = GetSchema();
  if ((oldWord & 0xFF) == static_cast<LONG>(schema & 0xFF)) return;
  const bool hadValue = !m_value.IsEmpty();
  if (hadValue) parseForType(schema);
  if (hadValue && m_value.IsEmpty()) refuse();
  if (m_pFactory && !m_pFactory->IsSuspended())
    m_pFactory->RecordNewValue(static_cast<XDataUnknown*>(this), kEmptyValue, nullptr, 0);
  if (!m_value.IsEmpty()) recordSide(false);
}

void CFieldVal::OnFieldOptionChanging(XDataUnknown*) {
  if (!hasLinkFlag()) return;
  if (m_pFactory && !m_pFactory->IsSuspended())
    m_pFactory->RecordOldValue(static_cast<XDataUnknown*>(this), kLinkValue, link().GetString(), link().GetLength());
  const bool hasText = m_value.Tag() == XVariant::kText && m_value.GetText()[0];
  if (GetType() == eftText && !hasText && !link().IsEmpty()) setText(link().GetString(), link().GetLength());
  if (GetType() == eftPicture && PictureText(m_value).empty() && !link().IsEmpty()) {
    XVariant shown;
    shown.SetString(link().GetString());
    CallSetValue(shown);
  }
}

void CFieldVal::OnFieldOptionChanged(XDataUnknown*) {
  if (!hasLinkFlag()) {
    m_link.reset();
    if (m_pFactory && !m_pFactory->IsSuspended())
      m_pFactory->RecordNewValue(static_cast<XDataUnknown*>(this), kLinkValue, nullptr, 0);
    return;
  }
  if (GetType() == eftText && m_value.Tag() == XVariant::kText && m_value.GetText()[0]) setLink(m_value.GetText(), 0);
  const std::u16string picture = GetType() == eftPicture ? PictureText(m_value) : std::u16string();
  if (!picture.empty()) setLink(picture.c_str(), static_cast<LONG>(picture.size()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CFieldVal, vlx::kFieldValueClass> g_fieldValCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kFieldValueClass));

}  // namespace
