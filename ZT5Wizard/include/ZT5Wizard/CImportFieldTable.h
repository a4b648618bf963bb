#pragma once
// What became of every imported field: its special column, whether it is imported, excluded or
// merged away, and three switches. Kept with an import set-up as parameter 1159, one six-letter
// code and the field id per field, in the project's field order.
#include <cstdint>
#include <map>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CDataBuffer;
class IPidMgr;
class XProject;

class ZT5WIZARD_API CImportFieldTable {
public:
  static constexpr int kPid = 1159;

  // role: -1 or the special column 0 to 8 ("isassistant" ... "auxreportsto"); kind: -1, 0 or 1
  // imported, 2 the manager-link column, 3 excluded, 4 merged into another field.
  struct Entry {
    int32_t role = -1;
    int32_t kind = -1;
    bool roleSet = false;
    bool hyperlink = false;
    bool merged = false;
    bool refresh = false;
  };

  // Role letter, kind letter, then "t"/"f" for role set, merged, refresh, hyperlink.
  static CString EncodeEntry(const Entry& entry);
  // False for a code that is not six characters long.
  static bool DecodeEntry(const CString& code, Entry& entry);

  void Save(IPidMgr* store, XProject* project) const;
  // False when nothing is stored, the block is damaged (then `damaged` is set and the table
  // stays empty) or no entry names a field of the project.
  bool Load(IPidMgr* store, XProject* project, bool* damaged = nullptr);
  void Write(CDataBuffer& block, XProject* project) const;
  // False when the block ends inside a pair; the table is then empty.
  bool Read(CDataBuffer& block, XProject* project);

  bool GetRole(LONG id, int& role) const;
  LONG FindFieldWithRole(int role) const;
  int32_t GetRoleMask() const;
  bool SetKind(LONG id, bool excluded);
  // The field is not imported as such: no entry, or the link column, excluded or merged away.
  bool IsKindOpen(LONG id) const;
  bool SetHyperlink(LONG id, bool on);
  bool SetRefresh(LONG id, bool on);
  bool IsRefresh(LONG id) const;
  Entry& GetEntry(LONG id) { return m_entries[id]; }
  const std::map<LONG, Entry>& GetEntries() const { return m_entries; }
  void RemoveEntry(LONG id) { m_entries.erase(id); }
  bool HasEntry(LONG id) const { return Find(id) != nullptr; }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  void Clear() { m_entries.clear(); }

private:
  const Entry* Find(LONG id) const;

  std::map<LONG, Entry> m_entries;
};

// The field type code a special column (role) and a detected value kind start with.
ZT5WIZARD_API int32_t DefaultTypeOfRole(int role);
ZT5WIZARD_API int32_t DefaultTypeOfValueKind(int kind);
