#include "import/manager/CImportTmpPids.h"

#include "vlx/XProject.h"

bool CImportTmpPids::Read(int pid, LONG index, Accept accept, XVariant& value) const {
  if (const auto held = m_values.find(KeyOf(pid, index)); held != m_values.end() && accept(held->second)) {
    value = held->second;
    return true;
  }
  XVariant stored;
  if (!m_project || !m_project->GetParameterValue(pid, KeyOf(pid, index).second, stored) || !accept(stored)) return false;
  value = std::move(stored);
  return true;
}

void CImportTmpPids::Put(int pid, LONG index, XVariant value) { m_values[KeyOf(pid, index)] = std::move(value); }

void CImportTmpPids::Remove(int pid, LONG index) {
  m_values.erase(KeyOf(pid, index));
  if (m_project) m_project->RemoveParameter(pid, KeyOf(pid, index).second);
}

void CImportTmpPids::CopyFrom(const CImportTmpPids& other) {
  for (const auto& [key, value] : other.m_values) m_values[key] = value;
}

void CImportTmpPids::SaveAll() const {
  if (!m_project) return;
  for (const auto& [key, value] : m_values) m_project->SetParameterValue(key.first, key.second, value);
}
