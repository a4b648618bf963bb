// The value map of a mapped field as editable rows, and back.
#include <fstream>
#include <iterator>

#include "VLZtxx/CLocaleService.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "Widgetry/CmnFieldDef.h"
#include "ZTChart/editors/EditValidators.h"
#include "VLZtxx/CMapsTo6.h"
#include "vlx/IPUPicture.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"

namespace {

constexpr DWORD kMapFormulaBit = efsCalculated;
constexpr LCTYPE kCurrencySymbol = 0x14;

XLocaleInfo& MapLocaleOf(XProject* project) {
  static CLocaleService fallback;
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;
  return locale ? *locale : fallback;
}

bool IsSpecialText(DWORD schema) {
  const DWORD category = (schema >> 8) & 0xFF;
  return (schema & 0xFF) == eftText && category >= 2 && category <= 5;
}

// Zip codes, phone and social security numbers are kept without their punctuation.
std::u16string Unpunctuated(const std::u16string& text) {
  std::u16string out;
  for (char16_t ch : text)
    if (ch != u'(' && ch != u')' && ch != u'-' && ch != u'#') out += ch;
  return out;
}

std::u16string FormattedText(XLocaleInfo& locale, std::u16string text, DWORD schema) {
  if (IsSpecialText(schema)) text = Unpunctuated(text);
  std::u16string out;
  locale.FormatText(out, text.c_str(), int(schema));
  return out;
}

}  // namespace

void CCmnFieldDef::CMapRow::setComparator(LONG code, bool workingOnly) {
  m_comparator[working] = code;
  if (!workingOnly) m_comparator[committed] = code;
}

void CCmnFieldDef::CMapRow::setKey(const CString& key, bool workingOnly) {
  m_key[working] = key;
  if (!workingOnly) m_key[committed] = key;
}

void CCmnFieldDef::CMapRow::setValue(const CString& value, bool workingOnly) {
  m_value[working] = value;
  if (!workingOnly) m_value[committed] = value;
}

void CCmnFieldDef::CMapRow::commit() {
  m_comparator[committed] = m_comparator[working];
  m_key[committed] = m_key[working];
  m_value[committed] = m_value[working];
}

void CCmnFieldDef::CMapRow::undo() {
  m_comparator[working] = m_comparator[committed];
  m_key[working] = m_key[committed];
  m_value[working] = m_value[committed];
}

XProperty* CCmnFieldDef::formatOf(DWORD valueTag) const {
  if (valueTag == XVariant::kMoney) return m_props.Find(XP_MONEY);
  if (valueTag == XVariant::kNumber) return m_props.Find(XP_AMOUNT);
  return nullptr;
}

CString CCmnFieldDef::getVarText(const XVariant& value, XLocaleInfo& locale, XProperty* format, DWORD schema) {
  std::u16string out;
  switch (value.Tag()) {
    case XVariant::kText: out = FormattedText(locale, value.GetText(), schema); break;
    case XVariant::kMoney: locale.FormatMoney(out, value.GetMoney(), dynamic_cast<CMoneyStyle*>(format)); break;
    case XVariant::kNumber: locale.FormatAmount(out, value.GetDouble(), dynamic_cast<CAmountStyle*>(format)); break;
    case XVariant::kObject: {
      auto* named = dynamic_cast<XObject*>(value.GetObject());
      if (named) out = named->GetName().str();
      if (out.empty()) out = u"--invalid name--";
      break;
    }
    default: break;
  }
  return CString(out.c_str());
}

void CCmnFieldDef::ConvertCMapsTo6ToRow(CMapsTo6* map, MapRows& rows) {
  if (!map) return;
  for (CMapRow* row : rows) {
    if (row == m_pDefaultRow) m_pDefaultRow = nullptr;
    delete row;
  }
  rows.clear();
  m_bMatchCase = map->IsMatchCase();
  XLocaleInfo& locale = MapLocaleOf(m_pOwner ? m_pOwner->GetXProject() : nullptr);
  for (auto entry = map->Begin(); entry != map->End(); ++entry) {
    auto* row = new CMapRow;
    row->setKey(CString(entry->first.c_str()), false);
    XVariant key;
    if (map->Key(entry->first.c_str(), key) && map->IsDefaultKey(key)) {
      row->m_bDefault = true;
      m_pDefaultRow = row;
    }
    const XVariant& value = entry->second;
    row->setValue(getVarText(value, locale, formatOf(value.Tag()), getSchema()), false);
    if (value.Tag() == XVariant::kObject) row->m_picture = value;
    rows.push_back(row);
  }
}

bool CCmnFieldDef::ConvertToCMapsTo6(CMapsTo6* map, MapRows& rows, IErrorTypeInfo* errors) {
  if (!map || !m_pKeyField) return false;
  XProject* project = m_pOwner ? m_pOwner->GetXProject() : nullptr;
  XLocaleInfo& locale = MapLocaleOf(project);
  const DWORD keySchema = m_pKeyField->getSchema();
  const DWORD keyType = keySchema & 0xFF;
  XProperty* keyFormat = keyType == eftMoney ? m_pKeyField->getProp(XP_MONEY)
                         : keyType == eftAmount ? m_pKeyField->getProp(XP_AMOUNT)
                                                : nullptr;
  map->SetKeyType(EFieldSchema(keySchema), keyFormat);
  map->SetValType(getSchema(), nullptr, nullptr);
  map->SetMatchCase(m_bMatchCase);

  DWORD valueSchema = getSchema();
  if ((valueSchema & ~kMapFormulaBit) == efsName) valueSchema = efsGeneral | (valueSchema & kMapFormulaBit);
  bool reporting = errors != nullptr;
  auto report = [&](bool key, CMapRow* row) {
    if (reporting) reporting = key ? errors->ReportKeyError(row) : errors->ReportValueError(row);
  };

  for (CMapRow* row : rows) {
    XVariant key;
    if (!map->Key(row->getKey(CMapRow::committed).GetString(), key)) {
      report(true, row);
      continue;
    }
    const std::u16string text = row->getValue(CMapRow::committed).str();
    XVariant value;
    switch (valueSchema & 0xFF) {
      case eftText: value.SetString(IsSpecialText(valueSchema) ? Unpunctuated(text).c_str() : text.c_str()); break;
      case eftAmount: {
        double number = 0;
        if (!text.empty()) {
          CAmountStyle style(CAmountStyle::kAllMembers);
          if (auto* own = dynamic_cast<CAmountStyle*>(getProp(XP_AMOUNT))) style = *own;
          if (!CZTAmountValidator::ParseAmount(text.c_str(), style, number, &locale)) continue;
        }
        value.SetDouble(number);
        break;
      }
      case eftMoney: {
        std::u16string money = text.empty() ? u"0" : text;
        CMoneyStyle style(CMoneyStyle::kAllMembers);
        if (auto* own = dynamic_cast<CMoneyStyle*>(getProp(XP_MONEY))) style = *own;
        if ((valueSchema & ~kMapFormulaBit) == efsMoney) {
          // A percent sign typed into a money value stands for the currency.
          std::u16string symbol;
          locale.LocaleInfo(symbol, kCurrencySymbol);
          for (size_t at = money.find(u'%'); at != std::u16string::npos; at = money.find(u'%', at + symbol.size()))
            money.replace(at, 1, symbol);
        }
        CY amount = 0;
        if (!CZTMoneyValidator::ParseMoney(money.c_str(), style, amount, &locale)) continue;
        value.SetMoney(amount);
        break;
      }
      case eftPicture: {
        if (!row->m_bNewPicture) {
          value = row->m_picture;
        } else if (text.empty()) {
          XPtr<vlxpu::IPUPicture> store;
          if (project && project->GetPictureStore(&store)) value.SetObject(store.get());
        } else {
          row->m_bOwnPicture = true;
          XPtr<vlxpu::IPUPicture> picture;
          if (!getXPicture(row, &picture)) {
            report(false, row);
            continue;
          }
          value.SetObject(picture.get());
          row->m_picture = value;
        }
        break;
      }
      default: break;  // dates carry no mapped value
    }
    row->setValue(getVarText(value, locale, formatOf(value.Tag()), valueSchema), false);
    row->setKey(getVarText(key, locale, keyFormat, keySchema), false);
    map->SetAt(key, value, row->m_bDefault);
  }
  return true;
}

bool CCmnFieldDef::getXPicture(CMapRow* row, vlxpu::IPUPicture** out) {
  XProject* project = m_pOwner ? m_pOwner->GetXProject() : nullptr;
  XPtr<vlxpu::IPUPicture> store;
  if (!row || !out || !project || !project->GetPictureStore(&store) || !store) return false;
  const CString& path = row->getValue(CMapRow::committed);
  if (path.IsEmpty()) return false;
  if (row->m_bLinked) return store->FromText(out, path.GetString(), row->m_bLoader ? 2 : 1) && *out;
  // Embedded: the file's bytes go into the project.
  std::ifstream file(ToUtf8(path.str()), std::ios::binary);
  if (!file) return false;
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (data.empty() || data.size() > size_t(0x7FFFFFFF)) return false;
  return store->FromBytes(out, 0, LONG(data.size()), data.data(), path.GetString()) && *out;
}

void CCmnFieldDef::doClearMap() { destroyRows(); }

XValueMap* CCmnFieldDef::GetValueMap() const { return m_map.get(); }

void CCmnFieldDef::doClearMapInfo() {
  m_pDefaultRow = nullptr;
  m_pKeyField = nullptr;
  m_bMatchCase = false;
  doClearMap();
}

void CCmnFieldDef::doSetDefault(CMapRow* row) {
  if (m_pDefaultRow) m_pDefaultRow->m_bDefault = false;
  m_pDefaultRow = row;
  if (row) row->m_bDefault = true;
}

void CCmnFieldDef::undoChanges() {
  for (CMapRow* row : m_mapped) row->undo();
}
