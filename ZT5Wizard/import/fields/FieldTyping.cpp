// Giving an imported field the schema, formats and hyperlink flag its column statistics suggest.
#include <algorithm>
#include <map>

#include "VLZtxx/NumberParsers.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "import/fields/CImportFieldCache.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/AdvSortInfo.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr int32_t kAmountFlag = 0x20000;
constexpr int kDateType = 6, kDateSamples = 100;

bool MoreThanShare(int32_t count, int percent, int32_t total) { return count > (int64_t(total) * percent + 50) / 100; }

// Builds one property of the field, lets fill set it and sends it; false when the project refuses it.
template <class Style, class Fill>
bool SendStyle(XProject* project, XChFieldDef* field, EXProperty kind, LONG members, Fill fill) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return false;
  auto* style = dynamic_cast<Style*>(property.get());
  if (!style) return false;
  fill(*style);
  property->SetMembers(members);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field)));
  return project->GetResult() == 0;
}

CString NameOf(XChFieldDef* field) {
  auto* object = dynamic_cast<XObject*>(field);
  return object ? object->GetName() : CString();
}

}  // namespace

bool CColumnStats::DecideFieldType(XProject* project, XChFieldDef* field, XLocaleInfo& locale, int32_t schema,
                                   bool linkWanted, CImportFieldCache* cache) const {
  const bool given = schema != kSchemaAutomatic;
  if (!given) {
    const CString name = field ? NameOf(field) : CString();
    if (field && CImportColumnNames::IsType(name, CImportColumnNames::ectName)) schema = kSchemaName;
    else if (field && CImportColumnNames::IsType(name, CImportColumnNames::ectTitle)) schema = kSchemaTitle;
    else schema = GuessSchema();
  }
  return ApplyFieldType(project, field, locale, schema, given, linkWanted, cache);
}

bool CColumnStats::ApplyFieldType(XProject* project, XChFieldDef* field, XLocaleInfo& locale, int32_t schema, bool given,
                                  bool linkWanted, CImportFieldCache* cache) const {
  if (!project || !field) return false;
  const int basic = schema & 0xFF, current = static_cast<int32_t>(field->GetSchema()) & 0xFF;
  if (cache && !AreBasicTypesCompatible(basic, current)) {
    if (!cache->IsKept(field)) cache->Keep(project, field);
    else if (!AreBasicTypesCompatible(cache->KeptType(field) & 0xFF, current)) cache->Restore(project, field);
  }
  CString dateFormat;
  const bool dated = basic == kDateType && !given && GuessDateFormat(project, field, locale, dateFormat);
  const bool set = SendStyle<CFieldDefStyle>(project, field, XP_FIELD_DEF, CFieldDefStyle::M_SCHEMA,
                                             [&](CFieldDefStyle& style) { style.schema = static_cast<EFieldSchema>(schema); });
  if (!set) return false;
  if (!given && linkWanted) {
    const int32_t filled = m_samples - m_empties;
    SetLinkFlag(project, field, schema != kSchemaPicture && filled > 0 && MoreThanShare(m_links, 70, filled));
  }
  if (schema == kSchemaPercent) return SetAmountFormat(project, field, locale);
  if (schema & kAmountFlag) return true;
  switch (schema & 0xFF) {
    case 3: return SetMoneyFormat(project, field, locale);
    case 4: return SetAmountFormat(project, field, locale);
    case kDateType: return !dated || SetDateTimeFormat(project, field, dateFormat);
    default: return true;
  }
}

bool CColumnStats::GuessDateFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale, CString& format) {
  XPtr<XIterator> items;
  XPtr<vlx::XObj> item;
  project->EnumScenarios(&items);
  XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
  if (!scenario) return false;
  CTypeRecognizer recognizer(locale, locale);
  std::map<CString, int32_t> weights;
  int32_t total = 0;
  scenario->EnumOffices(&items);
  for (int records = 0; records < kDateSamples && items && items->GetNext(&item); ++records) {
    XPtr<XChOffice> office(item.get());
    const XPtr<XChFieldVal> value = office ? GetOfficeFieldVal(office.get(), field) : nullptr;
    CString guessed;
    const int weight = value ? recognizer.GetDateTimeFormat(GetFieldValText(value.get()), guessed) : -1;
    if (weight < 0) continue;
    weights[guessed] += weight;
    total += weight;
  }
  const auto best = std::max_element(weights.begin(), weights.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (best == weights.end() || best->second == 0 || !MoreThanShare(best->second, 30, total)) return false;
  format = best->first;
  return true;
}

bool CColumnStats::SetDateTimeFormat(XProject* project, XChFieldDef* field, const CString& format) {
  return SendStyle<CDateTimeStyle>(project, field, XP_DATE_TIME, CDateTimeStyle::M_DATE_TIME_FORMAT,
                                   [&](CDateTimeStyle& style) { style.dateTimeFormat.SetString(format); });
}

bool CColumnStats::SetAmountFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale) const {
  CZTAmountParser separators;
  separators.Init(locale);
  const LONG members = CAmountStyle::M_GROUPING | CAmountStyle::M_THOUSAND_SEP | CAmountStyle::M_NUM_DIGITS | CAmountStyle::M_DECIMAL_SEP;
  return SendStyle<CAmountStyle>(project, field, XP_AMOUNT, members, [&](CAmountStyle& style) {
    style.grouping = MoreThanShare(m_grouped, 70, m_samples) ? 3 : 0;
    style.SetThousandSep(separators.GetThousand());
    style.numDigits = static_cast<int16_t>(m_decimals);
    style.SetDecimalSep(separators.GetDecimal());
  });
}

bool CColumnStats::SetMoneyFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale) const {
  CZTMoneyParser money;
  money.Init(locale);
  const LONG members = CMoneyStyle::M_DECIMAL_SEP | CMoneyStyle::M_NUM_DIGITS | CMoneyStyle::M_CURRENCY_SYMBOL;
  return SendStyle<CMoneyStyle>(project, field, XP_MONEY, members, [&](CMoneyStyle& style) {
    style.SetDecimalSep(money.GetDecimal());
    style.numDigits = static_cast<int16_t>(m_decimals);
    style.SetCurrencySymbol(m_symbol.IsEmpty() ? money.GetMoneySymbol() : m_symbol.GetString());
  });
}

void CColumnStats::SetLinkFlag(XProject* project, XChFieldDef* field, bool on) {
  SendStyle<CFieldDefStyle>(project, field, XP_FIELD_DEF, CFieldDefStyle::M_HYPERLINKED,
                            [&](CFieldDefStyle& style) { style.flags = on ? DWORD(CFieldDefStyle::F_HYPERLINKED) : 0; });
}
