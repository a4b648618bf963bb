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
    if ((m_count + 1) * 4 > m_slots.size() * 3) grow();
    const size_t at = probe(key);
    if (used(at)) return {&m_slots[at].value, false};
    m_slots[at] = Slot{key, Value{}};
    m_used[at / 64] |= uint64_t{1} << (at % 64);
    ++m_count;
    return {&m_slots[at].value, true};
  }
  size_t size() const { return m_count; }
  const Value* find(const Key& key) const {
    if (m_slots.empty()) return nullptr;
    const size_t at = probe(key);
    return used(at) ? &m_slots[at].value : nullptr;
  }
  // Asks the processor for the key's first slot ahead of a lookup soon after: a walk over a large
  // table otherwise waits for memory at every key.
  void prefetch(const Key& key) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[spread(Hash{}(key)) & (m_slots.size() - 1)]);
  }
  // Takes the key out; false when it was not there. The keys after it in its run move back into
  // the gap, so that each stays reachable from its first slot.
  bool erase(const Key& key) {
    if (m_slots.empty()) return false;
    size_t hole = probe(key);
    if (!used(hole)) return false;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = (hole + 1) & mask; used(at); at = (at + 1) & mask) {
      const size_t home = spread(Hash{}(m_slots[at].key)) & mask;
      if (((at - home) & mask) < ((at - hole) & mask)) continue;  // its first slot lies after the gap
      m_slots[hole] = m_slots[at];
      hole = at;
    }
    m_slots[hole] = Slot{};
    m_used[hole / 64] &= ~(uint64_t{1} << (hole % 64));
    --m_count;
    return true;
  }
  template <class Fn>
  void forEachValue(Fn fn) {
    for (size_t i = 0; i < m_slots.size(); ++i)
      if (used(i)) fn(m_slots[i].value);
  }
  // Each key with its value, in no particular order.
  template <class Fn>
  void forEach(Fn fn) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
      if (used(i)) fn(m_slots[i].key, m_slots[i].value);
  }
  void clear() {
    m_slots.clear();
    m_used.clear();
    m_count = 0;
  }

private:
  struct Slot {
    Key key{};
    [[no_unique_address]] Value value{};
  };

  bool used(size_t at) const { return m_used[at / 64] >> (at % 64) & 1; }
  // The slot that holds the key, or the free slot where it would go.
  size_t probe(const Key& key) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = spread(Hash{}(key)) & mask;; i = (i + 1) & mask)
      if (!used(i) || m_slots[i].key == key) return i;
  }
  // Pointers and small ids hash to themselves: spread them over the table.
  static size_t spread(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    return static_cast<size_t>(h ^ (h >> 33));
  }
  void grow() {
    const size_t size = std::max<size_t>(64, m_slots.size() * 2);
    std::vector<Slot> oldSlots(size);
    std::vector<uint64_t> oldUsed(size / 64);
    oldSlots.swap(m_slots);
    oldUsed.swap(m_used);
    for (size_t i = 0; i < oldSlots.size(); ++i) {
      if (!(oldUsed[i / 64] >> (i % 64) & 1)) continue;
      const size_t at = probe(oldSlots[i].key);
      m_slots[at] = oldSlots[i];
      m_used[at / 64] |= uint64_t{1} << (at % 64);
    }
  }

  // A power of two of slots, at most three quarters full; which are used is kept apart, so that
  // a slot is no larger than its key and value.
  std::vector<Slot> m_slots;
  std::vector<uint64_t> m_used;
  size_t m_count = 0;
};

template <class Key, class Hash = std::hash<Key>>
class CFlatSet {
public:
  // True when the key was not in the set.
  bool insert(const Key& key) { return m_map.emplace(key).second; }
  bool contains(const Key& key) const { return m_map.find(key) != nullptr; }
  // False when the key was not in the set.
  bool erase(const Key& key) { return m_map.erase(key); }
  void clear() { m_map.clear(); }
  size_t size() const { return m_map.size(); }

private:
  struct None {};
  CFlatMap<Key, None, Hash> m_map;
};

}  // namespace vlx
