#include "import/steps/CDataSettingsWA.h"

#include <climits>
#include <string>
#include <vector>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "ZTChart/elements/content/CComparer.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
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

constexpr int kPositionPid = 1016, kReportsToPid = 1017, kFirstRowNamesPid = 1162;
constexpr LONG kRefreshTarget = 100;
// The special columns in field-table order; collapse-at values must be yes/no.
constexpr int kSpecialColumns = 9;
constexpr int kCollapseAt = 2;
constexpr UINT kBlankName = 4039, kPrimaryMessage = 4090;

// Collapse-at and exclude hold numbers; the other special columns text (a sub-chart value is the
// sub-chart's name or a plain yes).
int32_t SchemaOfSpecialColumn(int role) {
  if (role == 2 || role == 5) return kSchemaNumber;
  return role <= 8 ? kSchemaText : kSchemaAutomatic;
}

// The schema of an engine field category; the last category is the given default as entered.
int32_t SchemaOfCategory(LONG code, int32_t fallback) {
  static constexpr int32_t kSchemas[] = {0,     0x101, 0x201, 0x301,   0x401, 0x501, 0x601, 0x702,
                                         0x806, 0x904, 0xA03, 0x20B03, 0xC05, 0xD01};
  if (code == 14) return fallback | 0x10000;
  return code >= 1 && code <= 13 ? kSchemas[code] : kSchemaAutomatic;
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
  bool tableLoaded = false;
  if (m_fieldTable.GetCount() == 0) {
    bool damaged = false;
    tableLoaded = m_fieldTable.Load(m_import, project, &damaged);
    if (damaged) m_import->PutMessage(kMessageWarning, u"The stored field settings are damaged and were not used.", CImportFieldTable::kPid);
  }
  m_import->ReadSpecialSettings();
  if (m_import->IsFieldSetupRequired()) {
    if (m_import->IsPidExists(kSetupPendingPid, -1) && m_import->GetParamBool(kSetupPendingPid, -1)) {
      m_fieldCache.Clear();
      if (project) project->RemoveParameter(10006, -1);
      const bool keys = DetectKeyFields();
      if (keys && m_import->GetParamLong(kFirstRowNamesPid, -1) > 0) {
        DetectSpecialColumns();
        TypeFields();
        AssignCategories();
        NameBlankFields();
      }
      ChoosePrimaryField();
      m_import->StoreFieldNames();
      if (keys) ReplaySetupLog();
    }
    DetectSpecialColumns();
  } else {
    ResetFieldTable();
    TypeFields();
  }
  m_import->RenameIdenticalFields();
  if (tableLoaded) ReapplyMerges();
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
  StoreMerges();
  m_import->PutParamBool(kSetupPendingPid, false, -1);
  return CWizardAction::Execute();
}

bool CDataSettingsWA::Save() {
  StoreFieldTable();
  if (m_merges.empty()) m_import->RemovePid(kMergesPid, -1);
  else StoreMerges();
  m_import->PutParamBool(kSetupPendingPid, false, -1);
  return true;
}

void CDataSettingsWA::StoreFieldTable() {
  m_fieldTable.Save(m_import, m_import->GetXProject());
  m_fieldTable.Clear();
}

void CDataSettingsWA::ResetFieldTable() {
  m_fieldTable.Clear();
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_import->GetXProject()))
    m_fieldTable.GetEntry(field->GetId()) = {-1, 0, true, false, false, true};
}

bool CDataSettingsWA::DetectKeyFields() {
  XProject* project = m_import->GetXProject();
  if (!m_analyzer->ScoreKeyPairs(m_import)) return false;
  const auto stored = [&](int pid) { return m_import->IsPidExists(pid, -1) && FieldOf(project, m_import->GetParamLong(pid, -1)); };
  if (!stored(kPositionPid) || !stored(kReportsToPid)) {
    const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(project);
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
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    const LONG id = field->GetId();
    const int role = SpecialColumnOf(field.get(), NameOf(field.get()));
    if (!m_fieldTable.HasEntry(id)) m_fieldTable.GetEntry(id) = {-1, 0, false, HasHyperlinkFlag(field.get()), false, true};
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

bool CDataSettingsWA::RedetectSpecialFields() {
  DetectSpecialColumns();
  return true;
}

void CDataSettingsWA::TypeFields() {
  m_typed.clear();
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_import->GetXProject())) {
    if (static_cast<int32_t>(field->GetSchema()) == kSchemaText) TypeField(field.get());
    else m_typed[field->GetId()] = true;
  }
}

void CDataSettingsWA::TypeField(XChFieldDef* field) {
  XProject* project = m_import->GetXProject();
  const LONG id = field->GetId();
  int role = -1;
  const bool special = m_fieldTable.GetRole(id, role) && role >= 0;
  m_typed[id] = special;
  CColumnStats stats;
  if (!m_analyzer->GetColumnStats(project, id, stats)) return;
  if (!special) ReportImpossibleDates(field, stats);
  if (!special && stats.IsAllEmpty()) {
    if (m_fieldTable.HasEntry(id)) {
      CImportFieldTable::Entry& entry = m_fieldTable.GetEntry(id);
      if (entry.kind != 1 && m_import->GetTarget() != kRefreshTarget) entry.kind = 3;
    }
    if (NameOf(field).IsEmpty()) project->ExecuteCommand(XCommand(LoadText(kBlankName), static_cast<vlx::XObj*>(field)));
    return;
  }
  const bool hyperlinked = HasHyperlinkFlag(field);
  const bool linkWanted = !m_fieldTable.HasEntry(id) || !m_fieldTable.GetEntry(id).merged;
  stats.DecideFieldType(project, field, *m_locale, special ? SchemaOfSpecialColumn(role) : kSchemaAutomatic, linkWanted,
                        &m_fieldCache);
  if (HasHyperlinkFlag(field) != hyperlinked) m_fieldTable.SetHyperlink(id, !hyperlinked);
}

void CDataSettingsWA::ReportImpossibleDates(XChFieldDef* field, const CColumnStats& stats) {
  if (stats.m_impossibleDates == 0 || !m_datesReported.insert(field->GetId()).second) return;
  CString message(stats.m_impossibleDates == 1 ? u"The field \"%1\" keeps its values as text: \"%2\" is not a date."
                                               : u"The field \"%1\" keeps its values as text: \"%2\" and %3 more of them are not dates.");
  message.Replace(u"%3", FromUtf8(std::to_string(stats.m_impossibleDates - 1)));
  message.Replace(u"%2", stats.m_firstImpossibleDate);
  message.Replace(u"%1", NameOf(field));
  m_import->PutMessage(kMessageWarning, message, -1);
}

void CDataSettingsWA::AssignCategories() {
  XProject* project = m_import->GetXProject();
  const LONG* codes = nullptr;
  const LONG count = XGetFieldCtgListIds(&codes);
  LONG first = 0;
  while (first < count && (codes[first] == -1 || codes[first] == 1)) ++first;
  for (LONG i = first; i < count; ++i) {
    const int32_t schema = SchemaOfCategory(codes[i], kSchemaAutomatic);
    const LONG id = m_analyzer->FindBestField(schema);
    const XPtr<XChFieldDef> field = id >= 0 && !m_typed[id] ? FieldOf(project, id) : nullptr;
    if (!field) continue;
    const int base = static_cast<int32_t>(field->GetSchema()) & 0xFF;
    CColumnStats stats;
    if ((base == (schema & 0xFF) || base == 1) && m_analyzer->GetColumnStats(project, id, stats) &&
        stats.IsTypeConfirmed(schema & 0xFF))
      stats.ApplyFieldType(project, field.get(), *m_locale, schema, true, false, &m_fieldCache);
  }
}

void CDataSettingsWA::NameBlankFields() {
  XProject* project = m_import->GetXProject();
  std::map<int32_t, int> unnamed;
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    if (!NameOf(field.get()).IsEmpty()) continue;
    const CString name = XGetFieldSchemaName(field->GetSchema(), false);
    if (name.IsEmpty()) continue;
    const int n = ++unnamed[static_cast<int32_t>(field->GetSchema())];
    project->ExecuteCommand(XCommand(n == 1 ? name : name + FromUtf8(" " + std::to_string(n)), static_cast<vlx::XObj*>(field.get())));
  }
}

void CDataSettingsWA::ChoosePrimaryField() {
  XProject* project = m_import->GetXProject();
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(project);
  if (fields.empty()) return;
  const bool keyed = m_import->IsPidExists(kPositionPid, -1);
  XPtr<XChFieldDef> named, text, notPicture;
  int32_t fewest = INT32_MAX, distinct = -1;
  for (const XPtr<XChFieldDef>& field : fields) {
    const LONG id = field->GetId();
    if (m_fieldTable.IsKindOpen(id)) continue;
    const int32_t schema = static_cast<int32_t>(field->GetSchema());
    if (!text && schema == kSchemaText) text = field;
    if (!notPicture && schema != kSchemaPicture) notPicture = field;
    const CFieldAnalyzer::ValueProfile* profile = m_analyzer->FindValueProfile(id);
    if ((schema & 0xFF) != 2 || !profile) continue;
    const int32_t repeated = profile->records - profile->empties - profile->distinct;
    if (repeated < fewest || (repeated == fewest && profile->distinct > distinct)) {
      fewest = repeated;
      distinct = profile->distinct;
      named = field;
    }
  }
  XPtr<XChFieldDef> primary = !keyed ? fields.front() : named ? named : text ? text : notPicture;
  if (!primary) primary = FieldOf(project, m_import->GetParamLong(kPositionPid, -1));
  if (!primary) return;
  CString message = LoadText(kPrimaryMessage);
  message.Replace(u"%s", NameOf(primary.get()));
  m_import->PutMessage(kMessageNotice, message, 0);
  project->ExecuteCommand(XCommand(kMoveAfterCode, nullptr, static_cast<vlx::XObj*>(primary.get())));
  if (!keyed) m_import->PutParamLong(kPositionPid, primary->GetId(), -1);
}

void CDataSettingsWA::ReplaySetupLog() {
  XProject* project = m_import->GetXProject();
  const std::vector<XPtr<XChFieldDef>> fields = ProjectFields(project);
  CDataBuffer log;
  std::vector<CSetupLogRecord> records;
  // The records read before a damaged one are replayed.
  if (log.LoadData(m_import, kSetupLogPid, -1) && !ReadSetupLog(log, records))
    m_import->PutMessage(kMessageWarning, u"The stored field changes are damaged; the rest was not replayed.", kSetupLogPid);
  // The field the record was made for: the same one, or one of its name, and of its type.
  const auto matches = [](XChFieldDef* field, const CSetupLogRecord& record, bool byName) {
    const CString name = NameOf(field);
    const bool sameName = name.CompareNoCase(record.name) == 0 || (!byName && record.name == CString(u"Blank"));
    return sameName && static_cast<int32_t>(field->GetSchema()) == record.schema;
  };
  for (const CSetupLogRecord& record : records) {
    XPtr<XChFieldDef> field = FieldOf(project, record.id);
    if (field && !matches(field.get(), record, false)) field = nullptr;
    for (size_t i = 0; !field && i < fields.size(); ++i)
      if (matches(fields[i].get(), record, true)) field = fields[i];
    if (!field) continue;
    CColumnStats stats;
    // The page logs a basic type; a full schema is taken as it is.
    const int32_t schema = record.newSchema > 0 && record.newSchema <= 0xFF ? DefaultTypeOfValueKind(record.newSchema) : record.newSchema;
    if (!record.typeChange) project->ExecuteCommand(XCommand(record.newName, static_cast<vlx::XObj*>(field.get())));
    else if (m_analyzer->GetColumnStats(project, field->GetId(), stats))
      stats.ApplyFieldType(project, field.get(), *m_locale, schema, true, false, &m_fieldCache);
  }
  // The hyperlink flags the user chose come back with the field table.
  for (const XPtr<XChFieldDef>& field : fields)
    if (m_fieldTable.HasEntry(field->GetId()) && m_fieldTable.GetEntry(field->GetId()).hyperlink != HasHyperlinkFlag(field.get()))
      CColumnStats::SetLinkFlag(project, field.get(), m_fieldTable.GetEntry(field->GetId()).hyperlink);
}
