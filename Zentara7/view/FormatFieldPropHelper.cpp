#include "view/FormatFieldPropHelper.h"

#include <algorithm>

bool CFDIDArray::AddUnique(DWORD id) {
  if (Contains(id)) return false;
  m_ids.push_back(id);
  return true;
}

bool CFDIDArray::Contains(DWORD id) const { return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end(); }
