#include "import/steps/CVerifyHierarchyWA.h"

#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "import/fields/ProjectFields.h"
#include "ZT5Wizard/RefreshRun.h"
#include "import/hierarchy/HierarchyCheck.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace {

constexpr int kPositionField = 1016;
constexpr int kReportsToField = 1017;
constexpr int kEmptyHierarchy = 1154;
constexpr int kRemoveUnassigned = 1156;
constexpr int kKeepMapperChanges = 1171;
constexpr LONG kMarkPositionField = 8;

}  // namespace

CVerifyHierarchyWA::CVerifyHierarchyWA(CImportManager* manager)
    : CWizardAction(manager),
      m_import(manager),
      m_shownFields(manager->GetXProject()),
      m_changes(manager->GetXProject()) {}

bool CVerifyHierarchyWA::Load() {
  m_fieldCache.Load(m_import, m_import->GetXProject());
  m_changes.Load(m_import, IsKeepMapperChanges());
  m_shownFields.Load(*m_import);
  if (m_shownFields.GetFields().empty()) ChooseDefaultShownField();
  if (IsRefreshRun(*m_import)) m_import->LoadAdvancedOptionsInfo();
  Rebuild();
  return true;
}

bool CVerifyHierarchyWA::Execute() {
  // Nobody sees the tree of a run without pages: what is wrong with the data ends it, before
  // anything is written, and the rest is told.
  if (!m_import->IsUIPresent() && !IsRefreshRun(*m_import)) {
    const CHierarchyFindings findings = CheckHierarchy(*m_import);
    for (const CString& text : findings.FatalTexts()) m_import->PutMessage(kMessageFatal, text, -1);
    if (findings.IsFatal()) return false;
    for (const CString& text : findings.WarningTexts()) {
      m_import->PutMessage(kMessageWarning, text, -1);
      AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }
  }
  m_changes.Save(m_import, IsKeepMapperChanges());
  m_shownFields.Save(*m_import);
  m_changes.DeleteFilteredPersons(m_import);
  return CWizardAction::Execute();
}

bool CVerifyHierarchyWA::Save() {
  m_changes.Save(m_import, true);
  m_shownFields.Save(*m_import);
  return true;
}

void CVerifyHierarchyWA::SetTopPosition(XChPosition* position) {
  if (position) m_changes.RecordChanges({{XPtr<XChPosition>(position), nullptr, true}}, {}, true, true, true);
}

void CVerifyHierarchyWA::RemovePositions(const std::vector<XPtr<XChPosition>>& positions) {
  m_changes.RecordChanges({}, positions, true, true, true);
}

void CVerifyHierarchyWA::SetLevelActions(const std::vector<TLevelAction>& cuts) { m_changes.AddLevelCuts(cuts); }

void CVerifyHierarchyWA::ResetFilter(bool rebuild) {
  m_changes.Reset(m_import);
  if (rebuild) Rebuild();
}

void CVerifyHierarchyWA::SetPositionField(XChFieldDef* field, bool rebuild) {
  const LONG id = field ? field->GetId() : -1;
  if (id == m_import->GetParamLong(kPositionField, -1)) return;
  if (field) m_import->GetXProject()->ExecuteCommand(XCommand(kMarkPositionField, nullptr, field));
  m_import->PutParamLong(kPositionField, id, -1);
  m_changes.SetupKeyDefinition(m_import);
  if (rebuild) Rebuild();
}

void CVerifyHierarchyWA::SetReportsToField(XChFieldDef* field, bool rebuild) {
  const LONG id = field ? field->GetId() : -1;
  if (id == m_import->GetParamLong(kReportsToField, -1)) return;
  m_import->PutParamLong(kReportsToField, id, -1);
  m_changes.SetupKeyDefinition(m_import);
  if (rebuild) Rebuild();
}

void CVerifyHierarchyWA::SetTopOfChart(ETopOfChart method, const WCHAR* value) {
  m_import->SetTopOfChartMethod(method, value);
  Rebuild();
}

void CVerifyHierarchyWA::SetEmptyHierarchy(bool on, bool rebuild) {
  m_import->PutParamLong(kEmptyHierarchy, on ? 1 : 0, -1);
  if (rebuild) ResetFilter(true);
}

bool CVerifyHierarchyWA::IsRemoveUnassigned() const { return m_import->GetParamBool(kRemoveUnassigned, -1); }
void CVerifyHierarchyWA::SetRemoveUnassigned(bool on) { m_import->PutParamBool(kRemoveUnassigned, on, -1); }
bool CVerifyHierarchyWA::IsKeepMapperChanges() const { return m_import->GetParamBool(kKeepMapperChanges, -1); }
void CVerifyHierarchyWA::SetKeepMapperChanges(bool on) { m_import->PutParamBool(kKeepMapperChanges, on, -1); }

void CVerifyHierarchyWA::RecordMapperChanges(const std::vector<THierarchyMove>& moves,
                                             const std::vector<XPtr<XChPosition>>& removed) {
  m_changes.RecordChanges(moves, removed, true, false, false);
}

bool CVerifyHierarchyWA::HasChanges() const {
  return !m_changes.GetMoves().empty() || !m_changes.GetRemovals().empty();
}

void CVerifyHierarchyWA::SaveChanges() { m_changes.Save(m_import, IsKeepMapperChanges()); }

void CVerifyHierarchyWA::Rebuild() { CBuildSubChartImpl(m_import, &m_changes).BuildSubChart(); }

// A person's name field first, else the first text field, else the first that is no picture.
void CVerifyHierarchyWA::ChooseDefaultShownField() {
  LONG text = -1, other = -1;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_import->GetXProject())) {
    const LONG id = field->GetId();
    if (m_fieldCache.IsKindOpen(id)) continue;
    const LONG schema = field->GetSchema();
    if (schema == efsName) {
      m_shownFields.AddField(id);
      return;
    }
    if (schema == efsGeneral && text == -1) text = id;
    if (schema != efsPicture && other == -1) other = id;
  }
  if (text != -1) m_shownFields.AddField(text);
  else if (other != -1) m_shownFields.AddField(other);
}
