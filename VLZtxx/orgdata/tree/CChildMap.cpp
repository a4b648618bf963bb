#include "orgdata/tree/CChildMap.h"

#include <algorithm>

#include "vlx/XDataFactory.h"

namespace vlx {

bool CChildMap::Add(CDataUnknown* child) {
  const LONG id = child->GetKey();
  // Children mostly come in ascending ids: the end is then the right hint.
  const auto before = m_map.size();
  const auto it = m_map.try_emplace(m_map.end(), id, child);
  if (m_map.size() == before) return it->second == child;
  child->AddRef();
  index(id, child);
  return true;
}

void CChildMap::index(LONG id, CDataUnknown* child) {
  if (id < 0) return;
  const auto at = static_cast<size_t>(id);
  if (at < m_byId.size()) {
    m_byId[at] = child;
    return;
  }
  // A small map is quick to walk: the index would only add memory to each of many owners.
  constexpr size_t kIndexFrom = 32;
  const size_t most = 2 * m_map.size() + 64;
  if (at >= most || m_map.size() < kIndexFrom) return;
  const size_t from = m_byId.size();
  m_byId.resize(std::min(most, std::max(at + 1, 2 * from)), nullptr);
  for (auto it = m_map.lower_bound(static_cast<LONG>(from)); it != m_map.end() && static_cast<size_t>(it->first) < m_byId.size(); ++it)
    m_byId[static_cast<size_t>(it->first)] = it->second;
}

bool CChildMap::Remove(CDataUnknown* child) {
  const auto it = m_map.find(child->GetKey());
  if (it == m_map.end() || it->second != child) return false;
  m_map.erase(it);
  if (const LONG id = child->GetKey(); id >= 0 && static_cast<size_t>(id) < m_byId.size()) m_byId[static_cast<size_t>(id)] = nullptr;
  child->Detach();
  child->Release();
  return true;
}

CDataUnknown* CChildMap::Find(LONG id) const {
  if (id >= 0 && static_cast<size_t>(id) < m_byId.size()) return m_byId[static_cast<size_t>(id)];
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
  m_byId.clear();
  for (auto& [id, child] : items) child->Release();
}

}  // namespace vlx
