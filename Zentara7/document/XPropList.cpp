#include "document/XPropList.h"

#include "vlx/XProperty.h"

bool CXPropList::GetNext(vlx::XObj** out) {
  if (m_position >= m_entries.size()) return XNoInterface(out);
  XProperty* property = m_entries[m_position++];
  if (out) {
    *out = property;
    if (property) property->AddRef();
  }
  return true;
}

XProperty* CXPropList::Find(EXProperty kind) const {
  for (XProperty* property : m_entries)
    if (property && property->GetPropId() == kind) return property;
  return nullptr;
}

bool CXPropList::Restart() {
  m_position = 0;
  return !m_entries.empty();
}

bool CXObjOneList::GetNext(vlx::XObj** out) {
  if (m_done || !m_object) return XNoInterface(out);
  m_done = true;
  XObjCopyRef(m_object.get(), out);
  return true;
}

bool CXObjVector::GetNext(vlx::XObj** out) {
  if (m_position >= m_objects.size()) return XNoInterface(out);
  XObjCopyRef(m_objects[m_position++].get(), out);
  return true;
}
