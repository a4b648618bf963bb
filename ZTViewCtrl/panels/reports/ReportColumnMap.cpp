#include "panels/reports/ReportColumnMap.h"

#include "vlx/XData.h"

namespace ReportControl {

namespace {
CString NameOfObject(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}
}  // namespace

void CColumnMap::Reset(int next) {
  m_entries.clear();
  m_defs.assign(size_t(next > 0 ? next : 0), XPtr<XChFieldDef>());
}

int CColumnMap::GetColumn(XChFieldDef* def, vlx::XObj* item) {
  const LONG key = def ? def->GetId() : -1;
  auto found = m_entries.find(key);
  if (found == m_entries.end()) {
    const int column = int(m_defs.size());
    m_defs.emplace_back(def);
    ColDescr& added = m_entries[key];
    added.column = column;
    added.title = NameOfObject(item ? item : static_cast<vlx::XObj*>(def));
    if (item) SetObject(column, item);
    return column;
  }
  if (found->second.title.IsEmpty() && item) {
    found->second.title = NameOfObject(item);
    SetObject(found->second.column, item);
  }
  return found->second.column;
}

XChFieldDef* CColumnMap::DefOf(int column) const {
  return column >= 0 && size_t(column) < m_defs.size() ? m_defs[size_t(column)].get() : nullptr;
}

void CColumnMap::SetObject(int column, vlx::XObj* object) { m_objects[column] = XPtr<vlx::XObj>(object); }

vlx::XObj* CColumnMap::ObjectOf(int column) const {
  const auto found = m_objects.find(column);
  return found == m_objects.end() ? nullptr : found->second.get();
}

}  // namespace ReportControl
