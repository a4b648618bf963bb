#pragma once
// Sets and maps of small keys in one open-addressed table: no allocation per key, for the sets that
// a walk or a read fills with an entry for every object it meets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vlx {

template <class Key, class Value, class Hash = std::hash<Key>>
class CFlatMap {
public:
  // The value under the key, and whether it was just made (as Value{}). The pointer holds until
  // the next key is added.
  std::pair<Value*, bool> emplace(const Key& key) {
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    Slot& slot = m_slots[probe(key)];
    if (slot.used) return {&slot.value, false};
    slot = Slot{key, Value{}, true};
    ++m_count;
    return {&slot.value, true};
  }
  const Value* find(const Key& key) const {
    if (m_slots.empty()) return nullptr;
    const Slot& slot = m_slots[probe(key)];
    return slot.used ? &slot.value : nullptr;
  }
  template <class Fn>
  void forEachValue(Fn fn) {
    for (Slot& slot : m_slots)
      if (slot.used) fn(slot.value);
  }
  void clear() {
    m_slots.clear();
    m_count = 0;
  }

private:
  struct Slot {
    Key key{};
    [[no_unique_address]] Value value{};
    bool used = false;
  };

  // The slot that holds the key, or the free slot where it would go.
  size_t probe(const Key& key) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = spread(Hash{}(key)) & mask;; i = (i + 1) & mask)
      if (!m_slots[i].used || m_slots[i].key == key) return i;
  }
  // Pointers and small ids hash to themselves: spread them over the table.
  static size_t spread(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    return static_cast<size_t>(h ^ (h >> 33));
  }
  void grow() {
    std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.used) m_slots[probe(slot.key)] = slot;
  }

  std::vector<Slot> m_slots;  // a power of two, at most half full
  size_t m_count = 0;
};

template <class Key, class Hash = std::hash<Key>>
class CFlatSet {
public:
  // True when the key was not in the set.
  bool insert(const Key& key) { return m_map.emplace(key).second; }
  bool contains(const Key& key) const { return m_map.find(key) != nullptr; }
  void clear() { m_map.clear(); }

private:
  struct None {};
  CFlatMap<Key, None, Hash> m_map;
};

}  // namespace vlx
