#pragma once
// The run's settings while a chart that keeps its own set-up is imported: what the run writes
// waits here and reaches the settings project only when the set-up is saved, so a cancelled run
// leaves the project's stored set-up as it was. Keys are (pid, index), a negative index being 0
// here as in the project.
#include <map>
#include <utility>

#include "platform/Types.h"
#include "vlx/XVariant.h"

class XProject;

class CImportTmpPids {
public:
  // Whether a stored value is of the kind a typed read takes.
  using Accept = bool (*)(const XVariant& value);

  void SetProject(XProject* project) { m_project = project; }
  XProject* GetProject() const { return m_project; }

  // The overlay's value of the key when it is accepted, else the project's; false when neither.
  bool Read(int pid, LONG index, Accept accept, XVariant& value) const;
  void Put(int pid, LONG index, XVariant value);
  // Forgets the key here and in the project.
  void Remove(int pid, LONG index);
  // Every entry of the other overlay, replacing equal keys.
  void CopyFrom(const CImportTmpPids& other);
  // Writes every entry into the project.
  void SaveAll() const;
  void Clear() { m_values.clear(); }
  // Calls visit(pid, index, value) for every entry, in key order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, value] : m_values) visit(key.first, key.second, value);
  }
  bool IsEmpty() const { return m_values.empty(); }

private:
  using Key = std::pair<int, LONG>;
  static Key KeyOf(int pid, LONG index) { return {pid, index < 0 ? 0 : index}; }

  XProject* m_project = nullptr;
  std::map<Key, XVariant> m_values;
};
