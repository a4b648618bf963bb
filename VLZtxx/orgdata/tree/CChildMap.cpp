#include "orgdata/tree/CChildMap.h"

#include <algorithm>
#include <limits>

#include "vlx/XDataFactory.h"

namespace vlx {

namespace {

// Walks a child map in id order, going on from the id after the last one handed out.
class CChildMapIterator : public XMapIterator, public CObj {
public:
  CChildMapIterator(XObj* holder, const CChildMap* map) : m_holder(holder), m_map(map) {}

  bool GetNextPair(LONG* key, XObj** out) override {
    CChildMap::Entry entry;
    if (m_done || !m_map->NextFrom(m_next, entry)) {
      m_done = true;
      if (key) *key = -1;
      return XNoInterface(out);
    }
    m_done = entry.first == std::numeric_limits<LONG>::max();
    m_next = entry.first + (m_done ? 0 : 1);
    if (key) *key = entry.first;
    XObjCopyRef(static_cast<XObj*>(entry.second), out);
    return true;
  }
  bool RestartPairs() override {
    m_next = std::numeric_limits<LONG>::min();
    m_done = false;
    return !m_map->IsEmpty();
  }
  LONG GetPairCount() override { return static_cast<LONG>(m_map->Size()); }

private:
  XPtr<XObj> m_holder;
  const CChildMap* m_map;
  LONG m_next = std::numeric_limits<LONG>::min();
  bool m_done = false;
};

}  // namespace

std::vector<CChildMap::Entry>::const_iterator CChildMap::flatFrom(LONG id) const {
  return std::lower_bound(m_flat.begin(), m_flat.end(), id, [](const Entry& entry, LONG wanted) { return entry.first < wanted; });
}

bool CChildMap::Add(CDataUnknown* child) {
  const LONG id = child->GetKey();
  if (m_large) return addLarge(id, child);
  // Children mostly come in ascending ids: the end is then the place.
  auto at = m_flat.empty() || m_flat.back().first < id ? m_flat.cend() : flatFrom(id);
  if (at != m_flat.cend() && at->first == id) return at->second == child;
  if (m_flat.size() < kFlatMost) {
    m_flat.emplace(at, id, child);
    child->AddRef();
    return true;
  }
  m_large = std::make_unique<Large>();
  for (const Entry& entry : m_flat) m_large->map.emplace_hint(m_large->map.end(), entry.first, entry.second);
  m_flat = std::vector<Entry>();
  for (const auto& [filed, item] : m_large->map) index(filed, item);
  return addLarge(id, child);
}

bool CChildMap::addLarge(LONG id, CDataUnknown* child) {
  Map& map = m_large->map;
  const auto before = map.size();
  const auto it = map.try_emplace(map.end(), id, child);
  if (map.size() == before) return it->second == child;
  child->AddRef();
  index(id, child);
  return true;
}

void CChildMap::index(LONG id, CDataUnknown* child) {
  if (id < 0) return;
  std::vector<CDataUnknown*>& byId = m_large->byId;
  const auto at = static_cast<size_t>(id);
  if (at < byId.size()) {
    byId[at] = child;
    return;
  }
  const size_t most = 2 * m_large->map.size() + 64;
  if (at >= most) return;
  const size_t from = byId.size();
  byId.resize(std::min(most, std::max(at + 1, 2 * from)), nullptr);
  for (auto it = m_large->map.lower_bound(static_cast<LONG>(from)); it != m_large->map.end() && static_cast<size_t>(it->first) < byId.size(); ++it)
    byId[static_cast<size_t>(it->first)] = it->second;
}

bool CChildMap::Remove(CDataUnknown* child) {
  const LONG id = child->GetKey();
  if (m_large) {
    const auto it = m_large->map.find(id);
    if (it == m_large->map.end() || it->second != child) return false;
    m_large->map.erase(it);
    if (id >= 0 && static_cast<size_t>(id) < m_large->byId.size()) m_large->byId[static_cast<size_t>(id)] = nullptr;
  } else {
    const auto it = flatFrom(id);
    if (it == m_flat.end() || it->first != id || it->second != child) return false;
    m_flat.erase(it);
  }
  child->Detach();
  child->Release();
  return true;
}

CDataUnknown* CChildMap::Find(LONG id) const {
  if (m_large) {
    if (id >= 0 && static_cast<size_t>(id) < m_large->byId.size()) return m_large->byId[static_cast<size_t>(id)];
    const auto it = m_large->map.find(id);
    return it == m_large->map.end() ? nullptr : it->second;
  }
  // Ids from 0 up without a gap stand at their own place.
  if (id >= 0 && static_cast<size_t>(id) < m_flat.size() && m_flat[static_cast<size_t>(id)].first == id) return m_flat[static_cast<size_t>(id)].second;
  const auto it = flatFrom(id);
  return it != m_flat.end() && it->first == id ? it->second : nullptr;
}

bool CChildMap::FindAs(LONG id, XDataUnknown** out) const {
  CDataUnknown* found = Find(id);
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

bool CChildMap::NextFrom(LONG id, Entry& out) const {
  if (m_large) {
    const auto it = m_large->map.lower_bound(id);
    if (it == m_large->map.end()) return false;
    out = *it;
    return true;
  }
  const auto it = flatFrom(id);
  if (it == m_flat.end()) return false;
  out = *it;
  return true;
}

void CChildMap::Enumerate(XObj* holder, XIterator** out) const {
  XPtr<XIterator> iterator(new CChildMapIterator(holder, this));
  XObjCopyRef(iterator.get(), out);
}

CDataUnknown* CChildMap::First() const {
  if (m_large) return m_large->map.empty() ? nullptr : m_large->map.begin()->second;
  return m_flat.empty() ? nullptr : m_flat.front().second;
}

CChildMap::Range CChildMap::Items() const {
  if (m_large) return {Iterator(m_large->map.cbegin()), Iterator(m_large->map.cend())};
  return {Iterator(m_flat.cbegin()), Iterator(m_flat.cend())};
}

void CChildMap::DeleteEach(XDataFactory* factory) {
  while (CDataUnknown* first = First()) {
    const XPtr<CDataUnknown> hold(first);
    factory->NotifyDeleted(first);
    if (First() == first) break;
  }
}

void CChildMap::Clear() {
  std::vector<Entry> flat;
  flat.swap(m_flat);
  const std::unique_ptr<Large> large = std::move(m_large);
  for (const Entry& entry : flat) entry.second->Release();
  if (large)
    for (const auto& [id, child] : large->map) child->Release();
}

}  // namespace vlx
