#pragma once
// The per-import maps that the source's special columns fill: a field's import format by field
// id, the sub-chart breaks by break box id with the name the column gave, and the special texts
// with their format texts.
#include <map>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XObj.h"

template <class Key>
class CImportValueMap : public vlx::CObj {
public:
  std::map<Key, CString>& Values() { return m_values; }
  const std::map<Key, CString>& Values() const { return m_values; }

private:
  std::map<Key, CString> m_values;
};

class CMapFormat : public CImportValueMap<LONG> {};
class CMapBreakAt : public CImportValueMap<LONG> {};
class CMapSpecial : public CImportValueMap<CString> {};
