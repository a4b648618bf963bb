#include "orgdata/tree/CChildMap.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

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

void CChildMap::CEntryBlock::reserve(size_t room) {
  if (room <= (m_block ? m_block->room : 0)) return;
  auto* block = static_cast<Header*>(::operator new(sizeof(Header) + room * sizeof(CDataUnknown*)));
  block->size = static_cast<uint32_t>(size());
  block->room = static_cast<uint32_t>(room);
  std::uninitialized_copy(begin(), end(), reinterpret_cast<CDataUnknown**>(block + 1));
  ::operator delete(std::exchange(m_block, block));
}

void CChildMap::CEntryBlock::insert(CDataUnknown* const* at, CDataUnknown* child) {
  const size_t place = static_cast<size_t>(at - begin());
  const size_t count = size();
  if (count == (m_block ? m_block->room : 0)) reserve(std::max<size_t>(2, 2 * count));
  CDataUnknown** items = entries();
  items[count] = child;
  std::rotate(items + place, items + count, items + count + 1);
  ++m_block->size;
}

void CChildMap::CEntryBlock::erase(CDataUnknown* const* at) {
  CDataUnknown** items = entries();
  std::move(items + (at - begin()) + 1, items + size(), items + (at - begin()));
  --m_block->size;
}

CDataUnknown* const* CChildMap::flatFrom(LONG id) const {
  return std::lower_bound(m_flat.begin(), m_flat.end(), id, [](CDataUnknown* child, LONG wanted) { return child->GetKey() < wanted; });
}

CChildMap::Iterator& CChildMap::Iterator::operator++() {
  if (!m_large) ++m_flat;
  else if (m_entry.first == std::numeric_limits<LONG>::max()) m_atEnd = true;
  else step(m_entry.first + 1);
  return *this;
}

bool CChildMap::Add(CDataUnknown* child) {
  const LONG id = child->GetKey();
  if (m_large) return addLarge(id, child);
  // Children mostly come in ascending ids: the end is then the place.
  CDataUnknown* const* at = m_flat.empty() || (*(m_flat.end() - 1))->GetKey() < id ? m_flat.end() : flatFrom(id);
  if (at != m_flat.end() && (*at)->GetKey() == id) return *at == child;
  if (m_flat.size() < kFlatMost) {
    m_flat.insert(at, child);
    child->AddRef();
    return true;
  }
  m_large = std::make_unique<Large>();
  const CEntryBlock flat = std::exchange(m_flat, CEntryBlock());
  for (CDataUnknown* item : flat) {
    addLarge(item->GetKey(), item);
    item->Release();  // the entry's reference moved with it
  }
  return addLarge(id, child);
}

bool CChildMap::addLarge(LONG id, CDataUnknown* child) {
  if (placeById(id)) {
    CDataUnknown*& place = m_large->byId[static_cast<size_t>(id)];
    if (place) return place == child;
    place = child;
    ++m_large->inById;
  } else {
    const auto [it, added] = m_large->map.try_emplace(id, child);
    if (!added) return it->second == child;
  }
  child->AddRef();
  return true;
}

bool CChildMap::placeById(LONG id) {
  if (id < 0) return false;
  std::vector<CDataUnknown*>& byId = m_large->byId;
  const auto at = static_cast<size_t>(id);
  if (at < byId.size()) return true;
  const size_t most = 2 * Size() + 64;
  if (at >= most) return false;
  const size_t from = byId.size();
  byId.resize(std::min(most, std::max(at + 1, 2 * from)), nullptr);
  // The tree's ids that the block now covers move into it.
  Map& map = m_large->map;
  for (auto it = map.lower_bound(static_cast<LONG>(from)); it != map.end() && static_cast<size_t>(it->first) < byId.size();) {
    byId[static_cast<size_t>(it->first)] = it->second;
    ++m_large->inById;
    it = map.erase(it);
  }
  return true;
}

bool CChildMap::Remove(CDataUnknown* child) {
  const LONG id = child->GetKey();
  if (m_large) {
    std::vector<CDataUnknown*>& byId = m_large->byId;
    if (id >= 0 && static_cast<size_t>(id) < byId.size()) {
      if (byId[static_cast<size_t>(id)] != child) return false;
      byId[static_cast<size_t>(id)] = nullptr;
      --m_large->inById;
    } else {
      const auto it = m_large->map.find(id);
      if (it == m_large->map.end() || it->second != child) return false;
      m_large->map.erase(it);
    }
  } else {
    CDataUnknown* const* it = flatFrom(id);
    if (it == m_flat.end() || *it != child) return false;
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
  // Ids that run on without a gap from the first (a person's values start at 1) stand at their
  // distance from it.
  if (!m_flat.empty()) {
    const int64_t at = int64_t{id} - m_flat[0]->GetKey();
    if (at >= 0 && static_cast<uint64_t>(at) < m_flat.size() && m_flat[static_cast<size_t>(at)]->GetKey() == id) return m_flat[static_cast<size_t>(at)];
  }
  const auto it = flatFrom(id);
  return it != m_flat.end() && (*it)->GetKey() == id ? *it : nullptr;
}

bool CChildMap::FindAs(LONG id, XDataUnknown** out) const {
  CDataUnknown* found = Find(id);
  return found ? XObjCopyRef(static_cast<XDataUnknown*>(found), out) : XNoInterface(out);
}

bool CChildMap::NextFrom(LONG id, Entry& out) const {
  if (m_large) return nextLarge(id, out);
  const auto it = flatFrom(id);
  if (it == m_flat.end()) return false;
  out = Entry((*it)->GetKey(), *it);
  return true;
}

// The tree's negative ids, then the block, then the tree's ids beyond the block.
bool CChildMap::nextLarge(LONG id, Entry& out) const {
  const Map& map = m_large->map;
  const std::vector<CDataUnknown*>& byId = m_large->byId;
  if (id < 0) {
    const auto it = map.lower_bound(id);
    if (it != map.end() && it->first < 0) {
      out = *it;
      return true;
    }
    id = 0;
  }
  for (auto at = static_cast<size_t>(id); at < byId.size(); ++at)
    if (byId[at]) {
      out = Entry(static_cast<LONG>(at), byId[at]);
      return true;
    }
  const auto it = map.lower_bound(static_cast<LONG>(std::max(static_cast<size_t>(id), byId.size())));
  if (it == map.end()) return false;
  out = *it;
  return true;
}

void CChildMap::Enumerate(XObj* holder, XIterator** out) const {
  XPtr<XIterator> iterator(new CChildMapIterator(holder, this));
  XObjCopyRef(iterator.get(), out);
}

CDataUnknown* CChildMap::First() const {
  Entry first;
  return NextFrom(std::numeric_limits<LONG>::min(), first) ? first.second : nullptr;
}

CChildMap::Range CChildMap::Items() const {
  if (m_large) return {Iterator(this, false), Iterator(this, true)};
  return {Iterator(m_flat.begin()), Iterator(m_flat.end())};
}

void CChildMap::DeleteEach(XDataFactory* factory) {
  while (CDataUnknown* first = First()) {
    const XPtr<CDataUnknown> hold(first);
    factory->NotifyDeleted(first);
    if (First() == first) break;
  }
}

void CChildMap::Clear() {
  const CEntryBlock flat = std::exchange(m_flat, CEntryBlock());
  const std::unique_ptr<Large> large = std::move(m_large);
  for (CDataUnknown* child : flat) child->Release();
  if (!large) return;
  for (CDataUnknown* child : large->byId)
    if (child) child->Release();
  for (const auto& [id, child] : large->map) child->Release();
}

}  // namespace vlx
