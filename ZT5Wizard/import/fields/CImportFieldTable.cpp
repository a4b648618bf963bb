#include "ZT5Wizard/CImportFieldTable.h"

#include <string_view>
#include <vector>

#include "import/manager/SettingsBlocks.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

constexpr std::u16string_view kRoleLetters = u"iabcsuxefl";
constexpr std::u16string_view kKindLetters = u"iluxem";
constexpr int32_t kGeneralText = 131329;

WCHAR Letter(std::u16string_view letters, int32_t value) {
  return value >= -1 && value + 1 < static_cast<int32_t>(letters.size()) ? letters[value + 1] : letters[0];
}

int32_t Value(std::u16string_view letters, WCHAR letter) {
  const size_t found = letters.find(letter);
  return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found) - 1;
}

std::vector<LONG> FieldIds(XProject* project) {
  std::vector<LONG> ids;
  XPtr<XIterator> fields;
  if (project) project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> field;
  while (fields && fields->GetNext(&field))
    if (XChFieldDef* definition = field->QueryFieldDef()) ids.push_back(definition->GetId());
  return ids;
}

bool HasField(XProject* project, LONG id) {
  XPtr<XChFieldDef> definition;
  return project && project->GetFieldDef(id, &definition) && definition;
}

}  // namespace

CString CImportFieldTable::EncodeEntry(const Entry& entry) {
  CString code;
  code += Letter(kRoleLetters, entry.role);
  code += Letter(kKindLetters, entry.kind);
  for (bool on : {entry.roleSet, entry.merged, entry.refresh, entry.hyperlink}) code += on ? u't' : u'f';
  return code;
}

bool CImportFieldTable::DecodeEntry(const CString& code, Entry& entry) {
  if (code.GetLength() != 6) return false;
  entry.role = Value(kRoleLetters, code[0]);
  entry.kind = Value(kKindLetters, code[1]);
  entry.roleSet = code[2] == u't';
  entry.merged = code[3] == u't';
  entry.refresh = code[4] == u't';
  entry.hyperlink = code[5] == u't';
  return true;
}

void CImportFieldTable::Write(CDataBuffer& block, XProject* project) const {
  for (LONG id : FieldIds(project)) {
    const Entry* entry = Find(id);
    if (!entry) continue;
    block.AppendString(EncodeEntry(*entry));
    AppendLong(block, id);
  }
}

bool CImportFieldTable::Read(CDataBuffer& block, XProject* project) {
  Clear();
  block.BeginRead();
  for (int left = block.GetSize(); left > 0;) {
    CString code;
    int32_t id = 0;
    if (!block.ReadString(code) || !block.ReadLong(id)) {
      Clear();
      return false;
    }
    left -= (code.GetLength() + 1) * static_cast<int>(sizeof(WCHAR)) + static_cast<int>(sizeof id);
    Entry entry;
    if (DecodeEntry(code, entry) && HasField(project, id)) m_entries[id] = entry;
  }
  return true;
}

void CImportFieldTable::Save(IPidMgr* store, XProject* project) const {
  CDataBuffer block;
  Write(block, project);
  block.SaveData(store, kPid, -1);
}

bool CImportFieldTable::Load(IPidMgr* store, XProject* project, bool* damaged) {
  Clear();
  if (damaged) *damaged = false;
  CDataBuffer block;
  if (!block.LoadData(store, kPid, -1)) return false;
  if (!Read(block, project)) {
    if (damaged) *damaged = true;
    return false;
  }
  return !m_entries.empty();
}

const CImportFieldTable::Entry* CImportFieldTable::Find(LONG id) const {
  const auto found = m_entries.find(id);
  return found == m_entries.end() ? nullptr : &found->second;
}

bool CImportFieldTable::GetRole(LONG id, int& role) const {
  const Entry* entry = Find(id);
  if (!entry || !entry->roleSet) return false;
  role = entry->role;
  return true;
}

LONG CImportFieldTable::FindFieldWithRole(int role) const {
  for (const auto& [id, entry] : m_entries)
    if (entry.roleSet && entry.role == role) return id;
  return -1;
}

int32_t CImportFieldTable::GetRoleMask() const {
  int32_t mask = 0;
  for (const auto& [id, entry] : m_entries)
    if (entry.roleSet && entry.role >= 0 && entry.role <= 8) mask |= 1 << entry.role;
  return mask;
}

bool CImportFieldTable::SetKind(LONG id, bool excluded) {
  const auto found = m_entries.find(id);
  if (found == m_entries.end()) return false;
  found->second.kind = excluded ? 3 : 1;
  return true;
}

bool CImportFieldTable::IsKindOpen(LONG id) const {
  const Entry* entry = Find(id);
  return !entry || entry->kind == 2 || entry->kind == 3 || entry->kind == 4;
}

bool CImportFieldTable::SetHyperlink(LONG id, bool on) {
  const auto found = m_entries.find(id);
  if (found == m_entries.end()) return false;
  found->second.hyperlink = on;
  return true;
}

bool CImportFieldTable::SetRefresh(LONG id, bool on) {
  const auto found = m_entries.find(id);
  if (found == m_entries.end()) return false;
  found->second.refresh = on;
  return true;
}

bool CImportFieldTable::IsRefresh(LONG id) const {
  const Entry* entry = Find(id);
  return entry && entry->refresh;
}

int32_t DefaultTypeOfRole(int role) {
  switch (role) {
    case 2: case 4: case 5: return 2308;
    case 0: case 1: case 3: case 6: case 7: case 8: return 257;
    default: return kGeneralText;
  }
}

int32_t DefaultTypeOfValueKind(int kind) {
  switch (kind) {
    case 1: return 257;
    case 2: return 1794;
    case 3: return 2563;
    case 4: return 2308;
    case 5: return 3077;
    case 6: return 2054;
    default: return kGeneralText;
  }
}
