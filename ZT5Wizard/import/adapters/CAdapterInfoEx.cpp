#include "ZT5Wizard/CAdapterInfoEx.h"

namespace {

// The non-empty ";"-separated entries of a list.
std::vector<CString> Entries(const CString& list) {
  std::vector<CString> entries;
  CString entry;
  for (const WCHAR ch : list.str()) {
    if (ch != u';') {
      entry += ch;
    } else if (!entry.IsEmpty()) {
      entries.push_back(entry);
      entry.Empty();
    }
  }
  if (!entry.IsEmpty()) entries.push_back(entry);
  return entries;
}

// A list without any entry answers entry 0 with the whole (empty) list.
bool Entry(const CString& list, LONG index, CString& out) {
  const std::vector<CString> entries = Entries(list);
  if (entries.empty() && index == 0) {
    out = list;
    return true;
  }
  if (index < 0 || index >= static_cast<LONG>(entries.size())) return false;
  out = entries[index];
  return true;
}

}  // namespace

bool CAdapterInfoEx::GetExt(LONG index, CString& out) const { return Entry(m_strExtensions, index, out); }

bool CAdapterInfoEx::GetDesc(LONG index, CString& out) const { return Entry(m_strDescriptions, index, out); }

LONG CAdapterInfoEx::GetDescCount() const { return static_cast<LONG>(Entries(m_strDescriptions).size()); }
