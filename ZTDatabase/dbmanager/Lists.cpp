// Recent imports, shortcuts, refreshable projects and the clean-up of the user's rows.
#include <map>
#include <set>

#include "dbmanager/CZTDbMgr.h"

namespace {

// Recent imports kept per target kind.
constexpr int kKeptImports = 10;

// The rows of a shortcut list: every one (-2), the publish kinds 2 to 9 (10), the import kinds
// 20 to 99 (20), or one kind.
void TargetFilter(CDbCondition& where, int target) {
  if (target == -2) return;
  if (target == 10) where.AtLeast("Target", int64_t{2}).AtMost("Target", int64_t{9});
  else if (target == 20) where.AtLeast("Target", int64_t{20}).AtMost("Target", int64_t{99});
  else where.Equal("Target", int64_t{target});
}

// Appends every row of the cursor; false when it ended on an error.
template <class Row>
bool AppendRows(IDbCursor& cursor, CZTRecordList<Row>& list) {
  while (cursor.Next()) {
    Row row;
    row.Read(cursor);
    list.AddTail(row);
  }
  return !cursor.Failed();
}

}  // namespace

bool CZTDbMgr::ReadImportList(ImportDataList& list) {
  Cursor cursor = Select(u"ImportList", {}, CDbOrder("Date", true).Then("ID", true));
  return cursor && AppendRows(*cursor, list);
}

bool CZTDbMgr::ReadShortcutList(ShortcutsList& list, const CDbCondition& where) {
  Cursor cursor = Select(u"Shortcuts", where, CDbOrder("ID"));
  return cursor && AppendRows(*cursor, list);
}

void CZTDbMgr::GetAllImportList(ImportDataList& list) {
  if (!ReadImportList(list)) Fail();
}

void CZTDbMgr::GetShortcutList(ShortcutsList& list, const CString& title, EIPTarget target) {
  CDbCondition where;
  TargetFilter(where, target);
  if (!ReadShortcutList(list, where.Equal("Title", title))) Fail();
}

void CZTDbMgr::GetShortcutList(ShortcutsList& list, EIPTarget target) {
  CDbCondition where;
  TargetFilter(where, target);
  if (!ReadShortcutList(list, where)) Fail();
}

bool CZTDbMgr::GetShortcutRecord(ShortcutsRecord& record, int id) {
  return GetFirstRecord(record, CDbCondition().Equal("UserID", int64_t{m_lUserID}).Equal("ID", int64_t{id}), {}, false, false);
}

void CZTDbMgr::GetRefreshableProjects(std::vector<CString>& names) {
  Cursor cursor = Select(u"Organization", {}, CDbOrder("ID"));
  if (!cursor) return void(Fail());
  while (cursor->Next()) names.push_back(GetString(*cursor, "Name"));
  if (cursor->Failed()) Fail();
}

void CZTDbMgr::AddRefreshableProject(const CString& name) {
  RefreshableProjectRecord row;
  row.m_Name = name;
  row.m_UserID = m_lUserID;
  AddRecord(row, nullptr, -1);
}

void CZTDbMgr::DeleteRefreshableProject(const CString& name) {
  RefreshableProjectRecord row;
  row.m_Name = name;
  if (FindRefrehableProject(row)) DeleteRecord(row);
}

bool CZTDbMgr::RemoveUnusedData() {
  // What is in use is known only from whole lists: a list read in part would make templates
  // in use look unused.
  ImportDataList imports;
  ShortcutsList shortcuts;
  if (!ReadImportList(imports) || !ReadShortcutList(shortcuts, {})) return Fail();

  std::map<short, int> keptPerTarget;
  std::vector<const ImportDataRecord*> kept, dropped;
  for (const auto& row : imports) {
    if (row->m_Target < 0 || row->m_Target > 19) {
      kept.push_back(row.get());
      continue;
    }
    bool repeated = false;
    for (const ImportDataRecord* newer : kept)
      repeated = repeated || (newer->m_Target == row->m_Target && newer->m_Title.CompareNoCase(row->m_Title) == 0 &&
                              newer->m_Style == row->m_Style);
    if (repeated || keptPerTarget[row->m_Target] >= kKeptImports) {
      dropped.push_back(row.get());
    } else {
      ++keptPerTarget[row->m_Target];
      kept.push_back(row.get());
    }
  }

  if (BeginTrans() < 0) return false;
  for (const ImportDataRecord* row : dropped)
    if (!Delete(u"ImportList", row->GetUniqueID())) return FailAndRollback();

  std::set<LONG> used;
  for (const ImportDataRecord* row : kept)
    if (row->m_TemplateID > 0) used.insert(row->m_TemplateID);
  for (const auto& row : shortcuts)
    if (row->m_TemplateID > 0) used.insert(row->m_TemplateID);
  std::vector<LONG> unused;
  Cursor cursor = Select(u"Templates", CDbCondition().Equal("UserID", int64_t{m_lUserID}), CDbOrder("ID"));
  if (!cursor) return FailAndRollback();
  while (cursor->Next()) {
    const LONG id = GetLong(*cursor, "ID");
    if (id > 0 && !used.count(id)) unused.push_back(id);
  }
  if (cursor->Failed()) return FailAndRollback();
  cursor.reset();
  for (LONG id : unused) {
    if (!DeleteTemplate(id)) {
      RollbackTrans();
      return false;
    }
  }
  return CommitTrans() == S_OK;
}
