#include "import/steps/CDataSettingsWA.h"

#include <climits>
#include <vector>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "platform/ResModule.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kPositionPid = 1016, kReportsToPid = 1017, kFirstRowNamesPid = 1162, kSetupPendingPid = 1167;
constexpr LONG kRefreshTarget = 100;
// The special columns in field-table order; collapse-at values must be yes/no.
constexpr int kSpecialColumns = 9;
constexpr int kCollapseAt = 2;

std::vector<XPtr<XChFieldDef>> Fields(XProject* project) {
  std::vector<XPtr<XChFieldDef>> fields;
  XPtr<XIterator> list;
  if (project) project->EnumFieldDefs(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item))
    if (XChFieldDef* field = item->QueryFieldDef()) fields.emplace_back(field);
  return fields;
}

CString NameOf(XChFieldDef* field) {
  auto* object = dynamic_cast<XObject*>(field);
  return object ? object->GetName() : CString();
}

XPtr<XChFieldDef> FieldOf(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(id, &field)) return nullptr;
  return field;
}

bool IsHyperlinked(XChFieldDef* field) {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return field->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

CDataSettingsWA::CDataSettingsWA(CImportManager* manager, bool referenceMode)
    : CWizardAction(manager),
      m_import(manager),
      m_referenceMode(referenceMode),
      m_sortInfo(manager->GetXProject(), CAdvSortInfo::kPlaceImport) {
  XProject* project = manager->GetXProject();
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  m_locale = host && host->getLocaleInfo() ? host->getLocaleInfo() : &m_defaultLocale;
  m_analyzer = std::make_unique<CFieldAnalyzer>(*m_locale, *m_locale);
  CImportColumnNames::Reinit();
}

bool CDataSettingsWA::Load() {
  XProject* project = m_import->GetXProject();
  if (m_fieldTable.GetCount() == 0) {
    bool damaged = false;
    m_fieldTable.Load(m_import, project, &damaged);
    if (damaged) m_import->PutMessage(kMessageWarning, u"The stored field settings are damaged and were not used.", CImportFieldTable::kPid);
  }
  m_import->ReadSpecialSettings();
  if (m_import->IsFieldSetupRequired()) {
    if (m_import->IsPidExists(kSetupPendingPid, -1) && m_import->GetParamBool(kSetupPendingPid, -1)) {
      if (project) project->RemoveParameter(10006, -1);
      if (DetectKeyFields() && m_import->GetParamLong(kFirstRowNamesPid, -1) > 0) DetectSpecialColumns();
      m_import->StoreFieldNames();
    }
    DetectSpecialColumns();
  } else {
    ResetFieldTable();
  }
  m_import->RenameIdenticalFields();
  if (m_import->GetTarget() != kRefreshTarget) {
    m_sortInfo.LoadInfo(m_import);
  } else {
    m_import->LoadMultiRecordsInfo();
    m_import->LoadGroupsInfo();
  }
  return true;
}

bool CDataSettingsWA::Execute() {
  StoreFieldTable();
  if (m_import->GetTarget() != kRefreshTarget) m_sortInfo.SaveInfo(m_import);
  m_import->PutParamBool(kSetupPendingPid, false, -1);
  return CWizardAction::Execute();
}

bool CDataSettingsWA::Save() {
  StoreFieldTable();
  m_import->PutParamBool(kSetupPendingPid, false, -1);
  return true;
}

void CDataSettingsWA::StoreFieldTable() {
  m_fieldTable.Save(m_import, m_import->GetXProject());
  m_fieldTable.Clear();
}

void CDataSettingsWA::ResetFieldTable() {
  m_fieldTable.Clear();
  for (const XPtr<XChFieldDef>& field : Fields(m_import->GetXProject()))
    m_fieldTable.GetEntry(field->GetId()) = {-1, 0, true, false, false, true};
}

bool CDataSettingsWA::DetectKeyFields() {
  XProject* project = m_import->GetXProject();
  if (!m_analyzer->ScoreKeyPairs(m_import)) return false;
  const auto stored = [&](int pid) { return m_import->IsPidExists(pid, -1) && FieldOf(project, m_import->GetParamLong(pid, -1)); };
  if (!stored(kPositionPid) || !stored(kReportsToPid)) {
    const std::vector<XPtr<XChFieldDef>> fields = Fields(project);
    int32_t best = INT32_MAX;
    LONG position = -1, reportsTo = -1;
    for (const XPtr<XChFieldDef>& i : fields)
      for (const XPtr<XChFieldDef>& j : fields)
        if (const int32_t score = m_analyzer->GetPairPenalty(i->GetId(), j->GetId()); score < best) {
          best = score;
          position = i->GetId();
          reportsTo = j->GetId();
        }
    m_import->PutParamLong(kPositionPid, position, -1);
    m_import->PutParamLong(kReportsToPid, reportsTo, -1);
  }
  const struct {
    int pid;
    UINT name, message;
  } keys[] = {{kPositionPid, 4040, 4088}, {kReportsToPid, 4041, 4089}};
  for (const auto& key : keys) {
    const XPtr<XChFieldDef> field = FieldOf(project, m_import->GetParamLong(key.pid, -1));
    if (!field) continue;
    if (NameOf(field.get()).IsEmpty()) project->ExecuteCommand(XCommand(LoadText(key.name), static_cast<vlx::XObj*>(field.get())));
    CString message = LoadText(key.message);
    message.Replace(u"%s", NameOf(field.get()));
    m_import->PutMessage(kMessageNotice, message, 0);
  }
  return true;
}

int CDataSettingsWA::SpecialColumnOf(XChFieldDef* field, const CString& name) const {
  for (int role = 0; role < kSpecialColumns; ++role) {
    if (!CImportColumnNames::IsType(name, static_cast<CImportColumnNames::EColumnType>(role + CImportColumnNames::ectIsAssistant)))
      continue;
    if (role != kCollapseAt) return role;
    CTypeRecognizer recognizer(*m_locale, *m_locale);
    XPtr<XIterator> scenarios;
    m_import->GetXProject()->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    XPtr<XChScenario> scenario(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
    XPtr<XIterator> persons;
    if (scenario) scenario->EnumPersons(&persons);
    bool yesNo = true;
    for (XPtr<vlx::XObj> item; yesNo && persons && persons->GetNext(&item);) {
      XPtr<XChPerson> person(item.get());
      XPtr<XChFieldVal> value;
      const CString text = person && person->GetFieldVal(field->GetId(), &value) && value ? GetFieldValText(value.get()) : CString();
      bool answer = false;
      yesNo = text.IsEmpty() || recognizer.IsBool(text, answer);
    }
    if (yesNo) return role;
  }
  return -1;
}

void CDataSettingsWA::DetectSpecialColumns() {
  XProject* project = m_import->GetXProject();
  const LONG reportsTo = m_import->GetParamLong(kReportsToPid, -1);
  for (const XPtr<XChFieldDef>& field : Fields(project)) {
    const LONG id = field->GetId();
    const int role = SpecialColumnOf(field.get(), NameOf(field.get()));
    if (!m_fieldTable.HasEntry(id)) m_fieldTable.GetEntry(id) = {-1, 0, false, IsHyperlinked(field.get()), false, true};
    CImportFieldTable::Entry& entry = m_fieldTable.GetEntry(id);
    if (role >= 0) {
      if (entry.role == 0) entry.kind = 0;
      entry.role = role;
      entry.roleSet = true;
    } else {
      if (id == reportsTo && (entry.kind == 0 || entry.kind == 2)) entry.kind = 2;
      entry.role = -1;
      entry.roleSet = false;
    }
  }
}
