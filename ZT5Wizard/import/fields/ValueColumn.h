// Every record's value of one column, kept in one buffer, with the distinct values found through
// an open-addressing table: a column of many records costs a few allocations, not one per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CValueColumn {
public:
  static constexpr uint32_t kNone = UINT32_MAX;

  void Reserve(size_t records, size_t characters);
  // Keeps the next record's value; answers the index of its distinct value and whether it is new.
  // An empty value is kept but is no distinct value (kNone).
  std::pair<uint32_t, bool> Add(std::u16string_view value);

  size_t Records() const { return m_ends.size(); }
  std::u16string_view Value(size_t record) const;
  // The index of the record's distinct value; kNone when the record's value is empty.
  uint32_t DistinctOf(size_t record) const { return m_distincts[record]; }
  size_t Distinct() const { return m_firsts.size(); }
  // The distinct value's index, or kNone when no record has it.
  uint32_t Find(std::u16string_view value) const;
  // How often the distinct value occurs beyond its first record.
  int32_t Repeats(uint32_t distinct) const { return m_repeats[distinct]; }

private:
  static size_t hash(std::u16string_view value) { return std::hash<std::u16string_view>()(value); }
  size_t slotOf(std::u16string_view value, size_t hashed) const;
  void grow();
  // Counts the newest record's value among the distinct ones.
  std::pair<uint32_t, bool> addDistinct(std::u16string_view value);

  std::u16string m_text;
  std::vector<uint32_t> m_ends;    // each record's value ends here in the text
  std::vector<uint32_t> m_distincts;  // each record's distinct value
  std::vector<uint32_t> m_firsts;  // the first record of each distinct value
  std::vector<int32_t> m_repeats;
  std::vector<uint32_t> m_slots;   // distinct indices; kNone marks a free slot
};

inline void CValueColumn::Reserve(size_t records, size_t characters) {
  m_ends.reserve(records);
  m_distincts.reserve(records);
  m_text.reserve(characters);
}

inline std::u16string_view CValueColumn::Value(size_t record) const {
  const size_t begin = record == 0 ? 0 : m_ends[record - 1];
  return std::u16string_view(m_text).substr(begin, m_ends[record] - begin);
}

// The slot of the value, or the free slot where it would go.
inline size_t CValueColumn::slotOf(std::u16string_view value, size_t hashed) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t slot = hashed & mask;; slot = (slot + 1) & mask)
    if (m_slots[slot] == kNone || Value(m_firsts[m_slots[slot]]) == value) return slot;
}

inline void CValueColumn::grow() {
  std::vector<uint32_t> slots(m_slots.empty() ? 64 : 2 * m_slots.size(), kNone);
  m_slots.swap(slots);
  for (uint32_t distinct = 0; distinct < m_firsts.size(); ++distinct) {
    const std::u16string_view value = Value(m_firsts[distinct]);
    m_slots[slotOf(value, hash(value))] = distinct;
  }
}

inline std::pair<uint32_t, bool> CValueColumn::Add(std::u16string_view value) {
  m_text.append(value);
  m_ends.push_back(static_cast<uint32_t>(m_text.size()));
  const std::pair<uint32_t, bool> distinct = addDistinct(value);
  m_distincts.push_back(distinct.first);
  return distinct;
}

inline std::pair<uint32_t, bool> CValueColumn::addDistinct(std::u16string_view value) {
  if (value.empty()) return {kNone, false};
  // At most half full, so that a probe ends soon.
  if (2 * (m_firsts.size() + 1) > m_slots.size()) grow();
  const size_t slot = slotOf(value, hash(value));
  if (m_slots[slot] != kNone) {
    ++m_repeats[m_slots[slot]];
    return {m_slots[slot], false};
  }
  m_slots[slot] = static_cast<uint32_t>(m_firsts.size());
  m_firsts.push_back(static_cast<uint32_t>(m_ends.size() - 1));
  m_repeats.push_back(0);
  return {m_slots[slot], true};
}

inline uint32_t CValueColumn::Find(std::u16string_view value) const {
  if (m_slots.empty() || value.empty()) return kNone;
  return m_slots[slotOf(value, hash(value))];
}
