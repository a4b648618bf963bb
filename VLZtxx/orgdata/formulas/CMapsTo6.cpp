#include "VLZtxx/CMapsTo6.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cmath>
#include <string>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "orgdata/formulas/ProjectLocale.h"
#include "platform/Currency.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr DWORD kNameSchema = 0x702;
constexpr DWORD kTextSchema = 0x101;
constexpr DWORD kFormulaBit = 0x10000;
constexpr double kMoneyLimit = 922337203685477.6;

enum EType : DWORD { tText = 1, tName = 2, tMoney = 3, tAmount = 4, tPicture = 5, tDate = 6 };

// Picture keys are written as the decimal form of the picture object's identity.
std::u16string IdentityText(uintptr_t identity) {
  const std::string digits = std::to_string(identity);
  return std::u16string(digits.begin(), digits.end());
}

DWORD TypeOf(DWORD schema) { return schema & 0xFF; }

DWORD TagOf(DWORD schema) {
  switch (TypeOf(schema)) {
    case 0: case tText: case tName: return XVariant::kText;
    case tMoney: return XVariant::kMoney;
    case tAmount: return XVariant::kNumber;
    case tPicture: return XVariant::kObject;
    case tDate: return XVariant::kDate;
    default: return XVariant::kEmpty;
  }
}

CMoneyStyle* MoneyOf(XProperty* format) { return dynamic_cast<CMoneyStyle*>(format); }
CAmountStyle* AmountOf(XProperty* format) { return dynamic_cast<CAmountStyle*>(format); }

// Whole days; false for a day number that money cannot hold.
bool DayNumber(double date, double& day) {
  day = std::trunc(date);
  return std::isfinite(day) && std::fabs(day) <= kMoneyLimit;
}

}  // namespace

CMapsTo6::CMapsTo6(XProject* project) : m_project(project) {}

CMapsTo6::~CMapsTo6() { clear(); }

XLocaleInfo& CMapsTo6::locale() const { return vlx::ProjectLocale(m_project ? m_project->GetIFHolder() : nullptr); }

bool CMapsTo6::sameText(const std::u16string& a, const std::u16string& b) const {
  if (m_matchCase) return a == b;
  UErrorCode status = U_ZERO_ERROR;
  return u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                          U_FOLD_CASE_DEFAULT, &status) == 0 &&
         U_SUCCESS(status);
}

bool CMapsTo6::belongs(vlx::XObj* object) const {
  auto* data = dynamic_cast<XObject*>(object);
  return data && data->GetProject() == m_project;
}

CMapsTo6::Converter CMapsTo6::converterOf(DWORD type) {
  switch (type) {
    case tText: case tName: return &CMapsTo6::toText;
    case tMoney: return &CMapsTo6::toMoney;
    case tAmount: return &CMapsTo6::toAmount;
    case tPicture: return &CMapsTo6::toPicture;
    case tDate: return &CMapsTo6::toDateTime;
    default: return nullptr;
  }
}

bool CMapsTo6::keyText(const XVariant& key, DWORD schema, XProperty* format, std::u16string& text) const {
  text.clear();
  if (key.Tag() != TagOf(schema) || TypeOf(schema) == 0) return false;
  switch (TypeOf(schema)) {
    case tText: case tName: locale().FormatText(text, key.GetText(), static_cast<int>((schema >> 8) & 0xFF)); break;
    case tMoney: locale().FormatMoney(text, key.GetMoney(), MoneyOf(format)); break;
    case tAmount: locale().FormatAmount(text, key.GetDouble(), AmountOf(format)); break;
    case tPicture:
      if (key.GetObject()) text = IdentityText(reinterpret_cast<uintptr_t>(key.GetObject()));
      break;
    case tDate: locale().FormatDate(text, key.GetDouble(), u"", nullptr); break;
    default: break;
  }
  return !text.empty();
}

bool CMapsTo6::toKey(const XVariant& key, std::u16string& text, vlx::XObj** object) const {
  if (!keyText(key, m_keySchema, m_keyFormat.get(), text)) return false;
  if (object) *object = TypeOf(m_keySchema) == tPicture ? key.GetObject() : nullptr;
  return true;
}

bool CMapsTo6::parseKey(const WCHAR* text, DWORD schema, XProperty* format, XVariant& key) const {
  key.Reset();
  if (!text || !*text) return false;
  switch (TypeOf(schema)) {
    case tText: case tName: key.SetString(text); return true;
    case tMoney: {
      CY money = 0;
      if (!locale().ParseMoney(text, money, MoneyOf(format))) return false;
      key.SetMoney(money);
      return true;
    }
    case tAmount: {
      double amount = 0;
      if (!locale().ParseAmount(text, amount, AmountOf(format))) return false;
      key.SetDouble(amount);
      return true;
    }
    case tPicture: {
      for (const auto& [identity, object] : m_objects)
        if (IdentityText(identity) == text) return key.SetObject(object.get()), true;
      return false;
    }
    case tDate: {
      double date = 0;
      if (!locale().ParseDate(text, date)) return false;
      key.Reset(XVariant::kDate);
      key.SetDouble(date);
      return true;
    }
    default: return false;
  }
}

bool CMapsTo6::Key(const WCHAR* text, XVariant& key) const { return parseKey(text, m_keySchema, m_keyFormat.get(), key); }

bool CMapsTo6::SetMatchCase(bool matchCase) {
  if (!m_entries.empty()) return false;
  m_matchCase = matchCase;
  return true;
}

bool CMapsTo6::SetAt(const XVariant& key, const XVariant& value, bool isDefault) {
  if (value.Tag() != TagOf(m_valSchema)) return false;
  if (value.GetObject() && !belongs(value.GetObject())) return false;
  std::u16string text;
  vlx::XObj* object = nullptr;
  if (!toKey(key, text, &object)) return false;
  if (object && !belongs(object)) return false;
  if (object) m_objects.emplace(reinterpret_cast<uintptr_t>(object), XPtr<vlx::XObj>(object));
  if (!m_matchCase)
    std::erase_if(m_entries, [&](const auto& entry) { return entry.first != text && sameText(entry.first, text); });
  m_entries[text] = value;
  if (isDefault) m_defaultKey = text;
  return true;
}

bool CMapsTo6::GetAt(const XVariant& key, XVariant& value, bool useDefault) const {
  value.Reset();
  std::u16string text;
  const_iterator found = m_entries.end();
  if (toKey(key, text, nullptr)) {
    found = m_entries.find(text);
    for (auto at = m_entries.begin(); found == m_entries.end() && !m_matchCase && at != m_entries.end(); ++at)
      if (sameText(at->first, text)) found = at;
  }
  if (found == m_entries.end() && useDefault && !m_defaultKey.empty()) found = m_entries.find(m_defaultKey);
  if (found == m_entries.end()) return false;
  value = found->second;
  return true;
}

bool CMapsTo6::IsDefaultKey(const XVariant& key) const {
  std::u16string text;
  return !m_defaultKey.empty() && toKey(key, text, nullptr) && sameText(text, m_defaultKey);
}

bool CMapsTo6::SetKeyType(EFieldSchema schema, XProperty* format) {
  DWORD next = static_cast<DWORD>(schema) == kNameSchema ? kTextSchema : static_cast<DWORD>(schema);
  const Converter convert = converterOf(TypeOf(next));
  if (!convert) return false;
  const bool formatted = TypeOf(next) == tMoney || TypeOf(next) == tAmount;
  XPtr<XProperty> nextFormat;
  if (formatted && format) format->Duplicate(&nextFormat);
  Entries entries;
  std::map<uintptr_t, XPtr<vlx::XObj>> objects;
  std::u16string defaultKey;
  for (const auto& [oldText, value] : m_entries) {
    XVariant key;
    if (!parseKey(oldText.c_str(), m_keySchema, m_keyFormat.get(), key)) continue;
    (this->*convert)(key, m_keySchema, m_keyFormat.get(), nextFormat.get());
    std::u16string text;
    if (!keyText(key, next, nextFormat.get(), text)) continue;
    if (key.GetObject()) objects.emplace(reinterpret_cast<uintptr_t>(key.GetObject()), XPtr<vlx::XObj>(key.GetObject()));
    entries[text] = value;
    if (oldText == m_defaultKey) defaultKey = text;
  }
  m_keyFormat = nextFormat;
  m_keySchema = next;
  m_defaultKey = defaultKey;
  m_entries = std::move(entries);
  m_objects = std::move(objects);
  return true;
}

bool CMapsTo6::SetValType(EFieldSchema schema, XProperty* from, XProperty* to) {
  DWORD next = static_cast<DWORD>(schema);
  if ((next & ~kFormulaBit) == kNameSchema) next = kTextSchema | (next & kFormulaBit);
  const Converter convert = converterOf(TypeOf(next));
  if (!convert) return false;
  for (auto& [text, value] : m_entries) {
    if (value.IsEmpty()) continue;
    XProperty* toFormat = TypeOf(next) == tMoney || TypeOf(next) == tAmount ? to : nullptr;
    (this->*convert)(value, m_valSchema, from, toFormat);
  }
  m_valSchema = next;
  return true;
}

bool CMapsTo6::toText(XVariant& value, DWORD fromSchema, XProperty* from, XProperty*) const {
  std::u16string text;
  switch (value.Tag()) {
    case XVariant::kObject: {
      auto* object = dynamic_cast<XObject*>(value.GetObject());
      text = object && object->HasName() ? object->GetName().GetString() : u"--invalid name--";
      break;
    }
    case XVariant::kText: locale().FormatText(text, value.GetText(), static_cast<int>((fromSchema >> 8) & 0xFF)); break;
    case XVariant::kMoney: locale().FormatMoney(text, value.GetMoney(), MoneyOf(from)); break;
    case XVariant::kNumber: locale().FormatAmount(text, value.GetDouble(), AmountOf(from)); break;
    case XVariant::kDate: locale().FormatDate(text, value.GetDouble(), u"", nullptr); break;
    default: break;
  }
  value.SetString(text.c_str());
  return true;
}

// Amounts beyond the currency range are parsed as text, so they end empty, never as the most
// negative money value.
bool CMapsTo6::toMoney(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const {
  if (value.Tag() == XVariant::kMoney) return true;
  double number = 0;
  const bool amount = value.Tag() == XVariant::kNumber && std::fabs(value.GetDouble()) <= kMoneyLimit;
  const bool day = value.Tag() == XVariant::kDate && DayNumber(value.GetDouble(), number);
  CY money = 0;
  if ((amount || day) && CurrencyFromDouble(amount ? value.GetDouble() : number, money)) {
    value.SetMoney(money);
    return true;
  }
  toText(value, fromSchema, from, nullptr);
  const bool parsed = locale().ParseMoney(value.GetText(), money, MoneyOf(to));
  if (parsed) value.SetMoney(money);
  else value.Reset();
  return true;
}

bool CMapsTo6::toAmount(XVariant& value, DWORD fromSchema, XProperty* from, XProperty* to) const {
  double number = 0;
  if (value.Tag() == XVariant::kNumber) return true;
  if (value.Tag() == XVariant::kMoney) {
    value.Reset(XVariant::kNumber);
    value.SetDouble(CurrencyToDouble(value.GetMoney()));
    return true;
  }
  if (value.Tag() == XVariant::kDate && DayNumber(value.GetDouble(), number)) {
    value.Reset(XVariant::kNumber);
    value.SetDouble(number);
    return true;
  }
  toText(value, fromSchema, from, nullptr);
  const bool parsed = locale().ParseAmount(value.GetText(), number, AmountOf(to));
  value.Reset(parsed ? XVariant::kNumber : XVariant::kEmpty);
  if (parsed) value.SetDouble(number);
  return true;
}

bool CMapsTo6::toDateTime(XVariant& value, DWORD fromSchema, XProperty* from, XProperty*) const {
  double date = 0;
  if (value.Tag() == XVariant::kDate) return true;
  if (value.Tag() == XVariant::kMoney) date = CurrencyToDouble(value.GetMoney());
  else if (value.Tag() == XVariant::kNumber) date = value.GetDouble();
  else if (toText(value, fromSchema, from, nullptr), !locale().ParseDate(value.GetText(), date)) return value.Reset(), true;
  value.Reset(XVariant::kDate);
  value.SetDouble(date);
  return true;
}

// Picture references are made by the project's picture service, which this library does not
// hold yet: only picture objects stay pictures.
bool CMapsTo6::toPicture(XVariant& value, DWORD, XProperty*, XProperty*) const {
  if (value.Tag() != XVariant::kObject) value.Reset();
  return true;
}

XPtr<CMapsTo6> CMapsTo6::Copy(bool withEntries) const {
  XPtr<CMapsTo6> copy(new CMapsTo6(m_project));
  if (m_keyFormat) m_keyFormat->Duplicate(&copy->m_keyFormat);
  copy->m_keySchema = m_keySchema;
  copy->m_valSchema = m_valSchema;
  copy->m_defaultKey = m_defaultKey;
  copy->m_matchCase = m_matchCase;
  if (withEntries) {
    copy->m_entries = m_entries;
    copy->m_objects = m_objects;
  }
  return copy;
}

namespace {

// False when the value held an object that the translator has no match for.
bool TranslateObject(RefTranslator& translator, XVariant& value) {
  vlx::XObj* object = value.GetObject();
  if (!object) return true;
  const XPtr<vlx::XObj> found = translator.Translate(object);
  if (found) value.SetObject(found.get());
  return found != nullptr;
}

}  // namespace

XPtr<CMapsTo6> CMapsTo6::TranslatedFor(XProject* project, RefTranslator& translator) const {
  XPtr<CMapsTo6> copy = Copy(false);
  copy->m_project = project;
  copy->m_defaultKey.clear();
  for (const auto& [text, stored] : m_entries) {
    XVariant key, value = stored;
    if (!Key(text.c_str(), key)) continue;
    const bool isDefault = IsDefaultKey(key);
    if (TranslateObject(translator, key) && TranslateObject(translator, value)) copy->SetAt(key, value, isDefault);
  }
  return copy;
}

XPtr<XValueMap> CMapsTo6::CopyEx(bool withEntries) const { return XPtr<XValueMap>(Copy(withEntries).get()); }

void CMapsTo6::clear() {
  m_defaultKey.clear();
  m_entries.clear();
  m_objects.clear();
}
