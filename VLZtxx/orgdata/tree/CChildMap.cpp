#include "orgdata/tree/CChildMap.h"

#include "vlx/XDataFactory.h"

namespace vlx {

bool CChildMap::Add(CDataUnknown* child) {
  const auto [it, added] = m_map.try_emplace(child->GetKey(), child);
  if (added) child->AddRef();
  return it->second == child;
}

bool CChildMap::Remove(CDataUnknown* child) {
  const auto it = m_map.find(child->GetKey());
  if (it == m_map.end() || it->second != child) return false;
  m_map.erase(it);
  child->Detach();
  child->Release();
  return true;
}

CDataUnknown* CChildMap::Find(LONG id) const {
  const auto it = m_map.find(id);
  return it == m_map.end() ? nullptr : it->second;
}

bool CChildMap::FindAs(LONG id, XDataUnknown** out) const {
  CDataUnknown* found = Find(id);
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

void CChildMap::Enumerate(XObj* holder, XIterator** out) const {
  XPtr<XIterator> iterator(new CMapIterator<CDataUnknown>(holder, &m_map));
  XObjCopyRef(iterator.get(), out);
}

void CChildMap::DeleteEach(XDataFactory* factory) {
  while (CDataUnknown* first = First()) {
    const XPtr<CDataUnknown> hold(first);
    factory->NotifyDeleted(first);
    if (First() == first) break;
  }
}

void CChildMap::Clear() {
  Map items;
  items.swap(m_map);
  for (auto& [id, child] : items) child->Release();
}

}  // namespace vlx
