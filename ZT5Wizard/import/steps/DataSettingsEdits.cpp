// What the data-settings page changes: merged fields, types, names, hyperlink flags and the
// field table, each change kept with the run's parameters so that a stored import replays it.
#include <string>
#include <vector>

#include "VLZtxx/properties/XPropAuto.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/fields/CListFiller.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "ZTChart/elements/content/CComparer.h"
#include "import/fields/FieldAccess.h"
#include "import/steps/CDataSettingsWA.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

constexpr int32_t kRenamed = 0x20101;

// Gathers one record's texts of the merged fields and gives them to the new field's value.
class CMergeReceiver : public CListFiller::IDataReciever {
public:
  CMergeReceiver(XProject* project, LONG newField) : m_project(project), m_newField(newField) {}
  int AddColumn(int, LONG, const WCHAR*) override { return 0; }
  int AddRow() override {
    m_text.Empty();
    return 0;
  }
  int SetCell(int, int, const WCHAR* text, XChFieldVal* value) override {
    if (value->GetId() != m_newField) {
      // An empty text adds no blank of its own.
      if (text && *text) {
        m_text += text;
        m_text.TrimRight();
        m_text += u" ";
      }
      return 0;
    }
    m_text.TrimRight();
    m_project->ExecuteCommand(XCommand(m_text, value));
    return 0;
  }

private:
  XProject* m_project;
  LONG m_newField;
  CString m_text;
};

}  // namespace

LONG CDataSettingsWA::MergeFields(const LONG* ids, int count, int32_t schema, const WCHAR* name, bool exclude) {
  XProject* project = m_import->GetXProject();
  if (!project || !ids || count < 1) return -1;
  XPtr<XChFieldDef> field;
  // Ids are not dense once fields were deleted: the new field takes the next free one.
  if (project->CreateFieldDef(&field, -1) < 0 || !field) return -1;
  const LONG id = field->GetId();
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  style.schema = static_cast<EFieldSchema>(kSchemaText);
  style.owner = efoPerson;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&style), static_cast<vlx::XObj*>(field.get())));

  std::vector<LONG> columns(ids, ids + count);
  columns.push_back(id);
  CMergeReceiver receiver(project, id);
  CListFiller(&receiver, project, -1).Fill(columns.data(), static_cast<int>(columns.size()), false);

  CColumnStats stats;
  m_analyzer->GetColumnStats(project, id, stats);
  CMergeRecord merge{schema, name ? name : u"", std::vector<LONG>(ids, ids + count), -1};
  if (!stats.ApplyFieldType(project, field.get(), *m_locale, schema, true, false, &m_fieldCache))
    merge.schema = static_cast<int32_t>(field->GetSchema());
  project->ExecuteCommand(XCommand(merge.name, static_cast<vlx::XObj*>(field.get())));
  if (exclude)
    for (LONG source : merge.ids)
      if (m_fieldTable.HasEntry(source) && (m_fieldTable.GetEntry(source).kind == 0 || m_fieldTable.GetEntry(source).kind == 1))
        m_fieldTable.GetEntry(source).kind = 4;
  merge.field = id;
  m_merges.push_back(merge);
  m_fieldTable.GetEntry(id) = {-1, 0, false, false, true, true};
  m_import->SetOrigFieldName(id, merge.name);
  return id;
}

void CDataSettingsWA::DeleteMergedField(LONG fieldId) {
  XProject* project = m_import->GetXProject();
  if (const XPtr<XChFieldDef> field = FieldOf(project, fieldId)) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(field.get())));
  m_import->ForgetOrigFieldName(fieldId);
  m_fieldTable.RemoveEntry(fieldId);
}

int CDataSettingsWA::UndoAllMerges() {
  std::vector<LONG> made;
  for (const auto& [id, entry] : m_fieldTable.GetEntries())
    if (entry.merged) made.push_back(id);
  for (const auto& [id, entry] : m_fieldTable.GetEntries())
    if (entry.kind == 4) m_fieldTable.GetEntry(id).kind = 0;
  for (LONG id : made) DeleteMergedField(id);
  m_merges.clear();
  m_import->RemovePid(kMergesPid, -1);
  return static_cast<int>(made.size());
}

void CDataSettingsWA::UndoMerges(const CMergeRecord* merges, int count) {
  for (int i = count - 1; merges && i >= 0; --i) {
    if (m_fieldTable.HasEntry(merges[i].field) && m_fieldTable.GetEntry(merges[i].field).merged) DeleteMergedField(merges[i].field);
    for (LONG source : merges[i].ids)
      if (m_fieldTable.HasEntry(source) && m_fieldTable.GetEntry(source).kind == 4) m_fieldTable.GetEntry(source).kind = 0;
    // An undone merge is no longer stored for a replay.
    std::erase_if(m_merges, [&](const CMergeRecord& kept) { return kept.field == merges[i].field; });
  }
}

void CDataSettingsWA::ReapplyMerges() {
  if (!IsSetupPending()) return;
  m_merges.clear();
  CDataBuffer block;
  if (!block.LoadData(m_import, kMergesPid, -1)) return;
  std::vector<CMergeRecord> stored;
  if (!ReadMerges(block, stored))
    m_import->PutMessage(kMessageWarning, u"The stored merged fields are damaged; the rest was not merged.", kMergesPid);
  for (const CMergeRecord& merge : stored)
    MergeFields(merge.ids.data(), static_cast<int>(merge.ids.size()), merge.schema, merge.name, false);
}

void CDataSettingsWA::StoreMerges() {
  CDataBuffer block;
  WriteMerges(block, m_merges);
  block.SaveData(m_import, kMergesPid, -1);
}

void CDataSettingsWA::AppendLogRecord(const CSetupLogRecord& record) {
  CDataBuffer log;
  log.LoadData(m_import, kSetupLogPid, -1);
  AppendSetupLogRecord(log, record);
  log.SaveData(m_import, kSetupLogPid, -1);
}

// Text takes every value; a re-import or a silent run has no one to ask.
bool CDataSettingsWA::AsksBeforeTypeChange(XChFieldDef* field, int basicType, const CColumnStats& stats) const {
  const int base = basicType & 0xFF;
  const ERunMode mode = m_import->GetRunMode();
  return m_typeChangeCheck && base != 1 && base != (int32_t(field->GetSchema()) & 0xFF) && !stats.FitsType(base) &&
         mode != kRunReimport && mode != kRunSilent;
}

bool CDataSettingsWA::ChangeFieldType(LONG fieldId, int basicType, bool quiet) {
  XProject* project = m_import->GetXProject();
  const XPtr<XChFieldDef> field = FieldOf(project, fieldId);
  if (!field) return false;
  CColumnStats stats;
  m_analyzer->GetColumnStats(project, fieldId, stats);
  if (AsksBeforeTypeChange(field.get(), basicType, stats) && !m_typeChangeCheck(field.get(), basicType, quiet))
    return false;
  const CSetupLogRecord record{fieldId, NameOf(field.get()), static_cast<int32_t>(field->GetSchema()), 1, basicType, CString()};
  const int32_t schema = basicType > 0 && basicType <= 0xFF ? DefaultTypeOfValueKind(basicType) : basicType;
  if (!stats.ApplyFieldType(project, field.get(), *m_locale, schema, true, false, &m_fieldCache))
    return false;
  if (!quiet) AppendLogRecord(record);
  return true;
}

bool CDataSettingsWA::RenameField(LONG fieldId, const CString& name) {
  XProject* project = m_import->GetXProject();
  const XPtr<XChFieldDef> field = FieldOf(project, fieldId);
  if (!field) return false;
  AppendLogRecord({fieldId, NameOf(field.get()), static_cast<int32_t>(field->GetSchema()), 0, kRenamed, name});
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
  return project->GetResult() == 0;
}

bool CDataSettingsWA::IsHyperlinked(LONG fieldId) const {
  const XPtr<XChFieldDef> field = FieldOf(m_import->GetXProject(), fieldId);
  return field && HasHyperlinkFlag(field.get());
}

void CDataSettingsWA::SetHyperlinked(LONG fieldId, bool on) {
  XProject* project = m_import->GetXProject();
  if (const XPtr<XChFieldDef> field = FieldOf(project, fieldId)) CColumnStats::SetLinkFlag(project, field.get(), on);
  m_fieldTable.SetHyperlink(fieldId, on);
}

int CDataSettingsWA::GetSpecialColumn(LONG fieldId) const {
  int role = -1;
  return m_fieldTable.GetRole(fieldId, role) ? role : -1;
}

CString CDataSettingsWA::GetOrigFieldName(LONG fieldId) const { return m_import->GetOrigFieldName(fieldId); }
LONG CDataSettingsWA::GetDottedLineField() const { return m_import->getDottedLineID(); }
void CDataSettingsWA::SetDottedLineField(LONG fieldId) { m_import->setDottedLineID(fieldId); }
bool CDataSettingsWA::IsAutoUpdateDottedLine() const { return m_import->isAutoUpdateDottedLine(); }
void CDataSettingsWA::SetAutoUpdateDottedLine(bool on) { m_import->setAutoUpdateDottedLine(on); }
XProperty* CDataSettingsWA::GetChartStyle() const { return m_import->GetChartStyleProp(); }
XProperty* CDataSettingsWA::GetTextStyle() const { return m_import->GetTextStyleProp(); }
XProperty* CDataSettingsWA::GetShadow() const { return m_import->GetShadowProp(); }
bool CDataSettingsWA::ApplySortInfo(const CAdvSortInfo& info) {
  if (info.GetProject() != m_import->GetXProject() || info == m_sortInfo) return false;
  m_sortInfo = info;
  if (m_sortInfo.IsEmpty()) return false;
  m_sortInfo.SortProject();
  m_sortInfo.SaveInfo(m_import);
  return true;
}

bool CDataSettingsWA::IsSetupPending() const {
  return m_import->IsPidExists(kSetupPendingPid, -1) && m_import->GetParamBool(kSetupPendingPid, -1);
}
bool CDataSettingsWA::IsLastStep() const { return m_import->IsLastAction(this); }
