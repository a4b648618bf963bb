// Giving an imported field the schema, formats and hyperlink flag its column statistics suggest.
#include "VLZtxx/NumberParsers.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr int32_t kAmountFlag = 0x20000;

bool MoreThan(int32_t count, int percent, int32_t total) { return count > (int64_t(total) * percent + 50) / 100; }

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
                                   bool linkWanted) const {
  const bool given = schema != kSchemaAutomatic;
  if (!given) {
    const CString name = field ? NameOf(field) : CString();
    if (field && CImportColumnNames::IsType(name, CImportColumnNames::ectName)) schema = kSchemaName;
    else if (field && CImportColumnNames::IsType(name, CImportColumnNames::ectTitle)) schema = kSchemaTitle;
    else schema = GuessSchema();
  }
  return ApplyFieldType(project, field, locale, schema, given, linkWanted);
}

bool CColumnStats::ApplyFieldType(XProject* project, XChFieldDef* field, XLocaleInfo& locale, int32_t schema, bool given,
                                  bool linkWanted) const {
  if (!project || !field) return false;
  const bool set = SendStyle<CFieldDefStyle>(project, field, XP_FIELD_DEF, CFieldDefStyle::M_SCHEMA,
                                             [&](CFieldDefStyle& style) { style.schema = static_cast<EFieldSchema>(schema); });
  if (!set) return false;
  if (!given && linkWanted) {
    const int32_t filled = m_samples - m_empties;
    SetLinkFlag(project, field, schema != kSchemaPicture && filled > 0 && MoreThan(m_links, 70, filled));
  }
  if (schema == kSchemaPercent) return SetAmountFormat(project, field, locale);
  if (schema & kAmountFlag) return true;
  switch (schema & 0xFF) {
    case 3: return SetMoneyFormat(project, field, locale);
    case 4: return SetAmountFormat(project, field, locale);
    default: return true;  // a date keeps the default format of its category
  }
}

bool CColumnStats::SetAmountFormat(XProject* project, XChFieldDef* field, XLocaleInfo& locale) const {
  CZTAmountParser separators;
  separators.Init(locale);
  const LONG members = CAmountStyle::M_GROUPING | CAmountStyle::M_THOUSAND_SEP | CAmountStyle::M_NUM_DIGITS | CAmountStyle::M_DECIMAL_SEP;
  return SendStyle<CAmountStyle>(project, field, XP_AMOUNT, members, [&](CAmountStyle& style) {
    style.grouping = MoreThan(m_grouped, 70, m_samples) ? 3 : 0;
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
                            [&](CFieldDefStyle& style) { style.flags = on ? CFieldDefStyle::F_HYPERLINKED : 0; });
}
