#include "DBAdapters/RecordBuffer.h"

#include <cstdint>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

template <class T>
XPtr<T> First(XIterator* items) {
  XPtr<vlx::XObj> item;
  return XPtr<T>(items && items->GetNext(&item) ? dynamic_cast<T*>(item.get()) : nullptr);
}

XPtr<XChScenario> FirstScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  return First<XChScenario>(scenarios.get());
}

int CountOf(XIterator* items) {
  int count = 0;
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item);) ++count;
  return count;
}

// A property of the kind with the given members set, applied to the object by command.
template <class Style, class Fill>
void ApplyStyle(XProject* project, vlx::XObj* target, EXProperty kind, LONG members, Fill fill) {
  XPtr<XProperty> property;
  if (!project || !XCreateProp(&property, kind)) return;
  if (auto* style = dynamic_cast<Style*>(property.get())) fill(*style);
  property->SetMembers(members);
  project->ExecuteCommand(XCommand(property.get(), target));
}

}  // namespace

bool CFieldHeader::SetExcluded(bool excluded) {
  m_excluded = excluded;
  return m_owner.SaveFieldTypes();
}

XPtr<XChFieldDef> CFieldHeader::Definition() const {
  XPtr<XChFieldDef> definition;
  if (XProject* project = m_owner.Project()) project->GetFieldDef(m_fieldDefId, &definition);
  return definition;
}

void CFieldHeader::SetName(const CString& name) {
  if (const XPtr<XChFieldDef> definition = Definition())
    m_owner.Project()->ExecuteCommand(XCommand(name.GetString(), definition.get()));
}

void CFieldHeader::GetName(CString& name) const {
  const XPtr<XChFieldDef> definition = Definition();
  if (!definition) return;
  auto* object = dynamic_cast<XObject*>(definition.get());
  name = object ? object->GetName() : CString(u"--invalid name--");
}

void CFieldHeader::SetSchema(LONG schema) {
  if (const XPtr<XChFieldDef> definition = Definition())
    ApplyStyle<CFieldDefStyle>(m_owner.Project(), definition.get(), XP_FIELD_DEF, CFieldDefStyle::M_SCHEMA,
                               [schema](CFieldDefStyle& style) { style.schema = EFieldSchema(schema); });
}

void CFieldHeader::SetNumberFormat() {
  if (const XPtr<XChFieldDef> definition = Definition())
    ApplyStyle<CAmountStyle>(m_owner.Project(), definition.get(), XP_AMOUNT, CAmountStyle::M_NUM_DIGITS,
                             [](CAmountStyle& style) { style.numDigits = 0; });
}

void CFieldHeader::SetDateFormat(const CString& format) {
  if (const XPtr<XChFieldDef> definition = Definition())
    ApplyStyle<CDateTimeStyle>(m_owner.Project(), definition.get(), XP_DATE_TIME, CDateTimeStyle::M_DATE_TIME_FORMAT,
                               [&format](CDateTimeStyle& style) { style.dateTimeFormat.SetString(format.GetString()); });
}

XPtr<vlx::XObj> CRecordRow::FindFieldValue(int column) const {
  XProject* project = m_owner.Project();
  const XPtr<XChScenario> scenario = FirstScenario(project);
  XPtr<XChOffice> office;
  XPtr<XChFieldDef> definition;
  if (!scenario || !scenario->GetOffice(m_officeId, &office) || !office || column < 0 ||
      column >= m_owner.GetColumnCount())
    return {};
  const LONG id = m_owner.GetColumn(column)->GetFieldDefId();
  if (!project->GetFieldDef(id, &definition) || !definition) return {};
  XPtr<XChFieldVal> value;
  XPtr<XChPerson> person;
  switch (definition->GetKind()) {
    case efoPerson:
      if (office->GetPerson(&person) && person) person->GetFieldVal(id, &value);
      break;
    case efoPosition:
      office->GetFieldVal(id, &value);
      break;
    default:  // formula fields hold no value of their own
      break;
  }
  return XPtr<vlx::XObj>(value.get());
}

void CRecordRow::SetValue(int column, const XVariant& value) {
  const XPtr<vlx::XObj> target = FindFieldValue(column);
  if (!target || !dynamic_cast<XChFieldVal*>(target.get())) return;
  XCommand assign(kAssignCode, nullptr, target.get());
  assign.value = value;
  m_owner.Project()->ExecuteCommand(assign);
}

CRecordBuffer::~CRecordBuffer() {
  Clear();
  m_anchor = nullptr;
}

XProject* CRecordBuffer::Project() const { return m_manager ? m_manager->GetXProject() : nullptr; }

void CRecordBuffer::Reset() {
  XProject* project = Project();
  if (!project) return;
  CXObjList doomed;
  std::vector<XPtr<vlx::XObj>> held;
  XPtr<XIterator> fieldDefs, scenarios;
  project->EnumFieldDefs(&fieldDefs);
  project->EnumScenarios(&scenarios);
  for (XIterator* items : {fieldDefs.get(), scenarios.get()})
    for (XPtr<vlx::XObj> item; items && items->GetNext(&item);) {
      held.push_back(item);
      doomed.AddTail(item.get());
    }
  if (doomed.GetCount() > 0) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&doomed)));
  Clear();
  XPtr<XChScenario> fresh;
  project->CreateNamedScenario(&fresh, u"", false);
  XPtr<XIterator> charts;
  if (fresh) fresh->EnumCharts(&charts);
  // The new chart stands for the project that the columns and rows go to.
  const XPtr<XChart> chart = First<XChart>(charts.get());
  if (auto* object = dynamic_cast<XObject*>(chart.get())) m_anchor = XPtr<XObject>(object);
}

CFieldHeader* CRecordBuffer::AddColumn() {
  XProject* project = m_anchor ? m_anchor->GetProject() : nullptr;
  if (!project) return nullptr;
  XPtr<XIterator> fieldDefs;
  project->EnumFieldDefs(&fieldDefs);
  XPtr<XChFieldDef> definition;
  project->CreateFieldDef(&definition, CountOf(fieldDefs.get()) + 1);
  if (!definition) return nullptr;
  ApplyStyle<CFieldDefStyle>(project, definition.get(), XP_FIELD_DEF, CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER,
                             [](CFieldDefStyle& style) {
                               style.schema = efsGeneral;
                               style.owner = efoPerson;
                             });
  m_columns.push_back(std::make_unique<CFieldHeader>(definition->GetId(), *this));
  return m_columns.back().get();
}

CRecordRow* CRecordBuffer::AddRow(int& rowNumber) {
  XProject* project = m_anchor ? m_anchor->GetProject() : nullptr;
  const XPtr<XChScenario> scenario = FirstScenario(project);
  XPtr<XChOffice> office;
  if (!scenario || (scenario->CreateOffice(&office), !office)) return nullptr;
  XPtr<XChPerson> person;
  if (!office->GetPerson(&person) || !person) {
    scenario->CreatePerson(&person);
    if (person) project->ExecuteCommand(XCommand(kAssignCode, person.get(), office.get()));
  }
  if (!person && !(office->GetPerson(&person) && person)) return nullptr;
  rowNumber = static_cast<int>(m_rows.size());
  m_rows.push_back(std::make_unique<CRecordRow>(office->GetId(), *this));
  return m_rows.back().get();
}

bool CRecordBuffer::SaveFieldTypes() {
  if (!m_manager) return false;
  if (m_manager->IsSavedDataAvailable()) return true;
  CDataBuffer block;
  for (int i = 0; i < GetColumnCount(); ++i) {
    CImportFieldTable::Entry entry;
    entry.kind = m_columns[size_t(i)]->IsExcluded() ? 2 : 0;
    entry.refresh = true;  // the engine's flag D: every database column can be refreshed
    block.AppendString(CImportFieldTable::EncodeEntry(entry));
    const uint32_t id = uint32_t(i + 1);
    const BYTE bytes[] = {BYTE(id), BYTE(id >> 8), BYTE(id >> 16), BYTE(id >> 24)};
    block.AppendData(bytes, sizeof bytes);
  }
  block.SaveData(m_manager, CImportFieldTable::kPid, -1);
  return false;
}

void CRecordBuffer::Clear() {
  m_columns.clear();
  m_rows.clear();
}
