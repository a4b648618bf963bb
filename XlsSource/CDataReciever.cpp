#include "CDataReciever.h"

#include <string>

#include "XlsSource/CXlsSource.h"
#include "XlBridge/NumberFormat.h"
#include "XlsStrings.h"
#include "VLZtxx/CLocaleService.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZT5Wizard/AdapterRecords.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProperty.h"

namespace {

constexpr int kKeepAliveRows = 20;
constexpr int kPassPercent = 70;

XLocaleInfo& ProjectLocale(XProject* project) {
  static CLocaleService fallback;
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host && host->getLocaleInfo() ? *host->getLocaleInfo() : fallback;
}

template <class Parser>
void PlainSeparators(Parser& parser) {
  parser.SetDecimal(u".");
  parser.SetThousand(u"");
}

// The integer nearest to 100 x count / total, -1 without samples.
int Share(int32_t count, int32_t total) {
  if (total == 0) return -1;
  return static_cast<int>((200LL * count + total) / (2LL * total));
}

}  // namespace

CDataReciever::CDataReciever(CImportManager* manager, CXlsSource* source, IKeepalive* keepalive)
    : m_source(source),
      m_manager(manager),
      m_project(manager->GetXProject()),
      m_keepalive(keepalive),
      m_recognition(manager->GetParamLong(1162, -1) > 0),
      m_locale(ProjectLocale(m_project)) {
  m_userMoney.Init(m_locale);
  m_systemMoney.Init(m_locale);
  m_percent.Init(m_locale);
  PlainSeparators(m_userMoney);
  PlainSeparators(m_systemMoney);
  PlainSeparators(m_percent);
}

CDataReciever::~CDataReciever() {
  if (m_keepalive) m_keepalive->Stop();
}

bool CDataReciever::BeginSheet(int32_t rows, int32_t columns, int32_t sheet, const CString& /*name*/) {
  m_manager->PutMessage(kMessageNotice,
                        XlsString(IDS_XLS_SHEET_OPEN, {m_manager->GetInputSource(), FromUtf8(std::to_string(sheet)),
                                                       FromUtf8(std::to_string(columns)), FromUtf8(std::to_string(rows))}),
                        -1);
  if (columns < 2) {
    m_manager->PutMessage(kMessageError, XlsString(IDS_XLS_ONE_COLUMN), -1);
    return false;
  }
  if (m_keepalive) m_keepalive->Start(rows / kKeepAliveRows);
  m_scenario = m_source->ClearProjectData();
  m_stats.assign(size_t(columns), TColumnStats());
  m_fieldIds.clear();
  for (LONG n = 1; n <= columns; ++n) {
    XPtr<XChFieldDef> fieldDef;
    m_project->CreateFieldDef(&fieldDef, n);
    XPtr<XProperty> property;
    if (fieldDef && XCreateProp(&property, XP_FIELD_DEF)) {
      if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) {
        style->schema = efsGeneral;
        style->owner = efoPerson;
      }
      property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
      m_project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(fieldDef.get())));
    }
    m_fieldIds.push_back(fieldDef ? fieldDef->GetId() : n);
  }
  return true;
}

bool CDataReciever::OnCell(int32_t column, int32_t row, const CString& text, const CString* format) {
  if (!m_scenario || column < 0 || size_t(column) >= m_fieldIds.size() || row < 0) return false;
  if (size_t(row) >= m_persons.size()) {
    XPtr<XChOffice> office;
    m_scenario->CreateOffice(&office);
    XPtr<XChPerson> person;
    if (office && !office->GetPerson(&person)) {
      m_scenario->CreatePerson(&person);
      m_project->ExecuteCommand(XCommand(kAssignCode, person.get(), office.get()));
    }
    m_persons.push_back(person);
  }
  bool going = true;
  if (m_keepalive && column == 0 && row > 0 && row % kKeepAliveRows == 0) going = m_keepalive->KeepAlive();
  XPtr<XChFieldVal> value;
  const XPtr<XChPerson>& person = m_persons[size_t(row) < m_persons.size() ? size_t(row) : m_persons.size() - 1];
  if (person && person->GetFieldVal(m_fieldIds[size_t(column)], &value)) {
    std::u16string cleaned = text.str();
    CleanCellText(cleaned);
    m_project->ExecuteCommand(XCommand(cleaned.c_str(), value.get()));
    if (m_recognition && format) AddFormatSample(column, *format);
  }
  return going;
}

void CDataReciever::AddFormatSample(int32_t column, const CString& format) {
  if (column < 0 || size_t(column) >= m_stats.size()) return;
  TColumnStats& stats = m_stats[size_t(column)];
  ++stats.total;
  if (format == u"00000") ++stats.zip;
  else if (format == u"00000-0000") ++stats.zip4;
  else if (format == u"[<=9999999]###-####;(###) ###-####") ++stats.phone;
  else if (format == u"000-00-0000") ++stats.ssn;
  else {
    std::u16string symbol;
    const CString sample(xls::CNumberFormat::ParserSample(format.str(), symbol).c_str());
    const CString bracket(symbol.c_str());
    double value = 0;
    if (CZTParser::Success(m_percent.ParseAnyFmt(sample.GetString(), value))) {
      ++stats.percent;
    } else if (CZTParser::Success(m_userMoney.ParseAnyFmt(sample.GetString(), value))) {
      ++stats.money;
      ++stats.symbols[CString(m_userMoney.GetMoneySymbol())];
    } else if (CZTParser::Success(m_systemMoney.ParseAnyFmt(sample.GetString(), value))) {
      ++stats.money;
      ++stats.symbols[CString(m_systemMoney.GetMoneySymbol())];
    } else if (!bracket.IsEmpty()) {
      CZTMoneyParser parser;
      parser.Init(bracket.GetString(), m_locale);
      PlainSeparators(parser);
      if (CZTParser::Success(parser.ParseAnyFmt(sample.GetString(), value))) {
        ++stats.money;
        ++stats.symbols[bracket];
      }
    }
  }
}

void CDataReciever::SetSchema(LONG fieldId, int32_t schema) {
  XPtr<XChFieldDef> fieldDef;
  XPtr<XProperty> property;
  if (!m_project->GetFieldDef(fieldId, &fieldDef) || !XCreateProp(&property, XP_FIELD_DEF)) return;
  if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) style->schema = static_cast<EFieldSchema>(schema);
  property->SetMembers(CFieldDefStyle::M_SCHEMA);
  m_project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(fieldDef.get())));
}

void CDataReciever::ScalePercentages(LONG fieldId) {
  if (!m_scenario) return;
  XPtr<XIterator> persons;
  m_scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
    auto* person = dynamic_cast<XChPerson*>(item.get());
    XPtr<XChFieldVal> value;
    if (!person || !person->GetFieldVal(fieldId, &value)) continue;
    auto* object = dynamic_cast<XObject*>(value.get());
    XVariant number;
    if (!object || !object->GetValue(&number) || number.Tag() != XVariant::kNumber) continue;
    XCommand assign(kAssignCode, nullptr, value.get());
    assign.value.SetDouble(number.GetDouble() * 100);
    m_project->ExecuteCommand(assign);
  }
}

void CDataReciever::SetMoneySymbol(LONG fieldId, const TColumnStats& stats) {
  const CString* best = nullptr;
  int32_t most = 0;
  for (const auto& [symbol, count] : stats.symbols)
    if (count > most) {
      most = count;
      best = &symbol;
    }
  XPtr<XChFieldDef> fieldDef;
  XPtr<XProperty> property;
  if (!best || !m_project->GetFieldDef(fieldId, &fieldDef) || !XCreateProp(&property, XP_MONEY)) return;
  if (auto* style = dynamic_cast<CMoneyStyle*>(property.get())) style->SetCurrencySymbol(best->str().substr(0, 7));
  property->SetMembers(CMoneyStyle::M_CURRENCY_SYMBOL);
  m_project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(fieldDef.get())));
}

void CDataReciever::ApplyColumnTypes() {
  if (!m_recognition) return;
  for (size_t c = 0; c < m_stats.size() && c < m_fieldIds.size(); ++c) {
    const TColumnStats& stats = m_stats[c];
    const LONG id = m_fieldIds[c];
    const auto passes = [&stats](int32_t count) { return Share(count, stats.total) > kPassPercent; };
    int32_t schema = efsGeneral;
    bool money = false;
    if (passes(stats.zip)) schema = efsZipCode;
    else if (passes(stats.zip4)) schema = efsZipCode4;
    else if (passes(stats.phone)) schema = efsPhone;
    else if (passes(stats.ssn)) schema = efsSSN;
    else if (passes(stats.money)) {
      SetSchema(id, efsNumber);
      schema = efsMoney;
      money = true;
    } else if (passes(stats.percent)) {
      SetSchema(id, efsNumber);
      ScalePercentages(id);
      schema = efsPercentage;
    }
    SetSchema(id, schema);
    if (money) SetMoneySymbol(id, stats);
  }
}
