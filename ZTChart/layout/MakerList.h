#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "layout/MakerArena.h"

namespace nsLayout {

class CLayoutMaker;

// A maker's list of children, kept in the layout's arena: it needs no heap and nothing to free.
class CMakerList {
public:
  using iterator = CLayoutMaker**;
  using const_iterator = CLayoutMaker* const*;
  using reverse_iterator = std::reverse_iterator<iterator>;

  // Room for n more children; a list that grows past its room moves to new room in the arena.
  void Reserve(size_t n, CMakerArena* arena) {
    if (m_nSize + n <= m_nRoom)
      return;
    const uint32_t room = static_cast<uint32_t>(std::max<size_t>(m_nSize + n, 2 * m_nRoom));
    CLayoutMaker** items = CMakerArena::Array<CLayoutMaker*>(arena, room);
    std::copy(m_pItems, m_pItems + m_nSize, items);
    m_pItems = items;
    m_nRoom = room;
  }
  void Add(CLayoutMaker* m, CMakerArena* arena) {
    Reserve(1, arena);
    m_pItems[m_nSize++] = m;
  }
  void EraseFront() {
    std::copy(m_pItems + 1, m_pItems + m_nSize, m_pItems);
    --m_nSize;
  }

  size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }
  CLayoutMaker* operator[](size_t i) const { return m_pItems[i]; }
  CLayoutMaker*& operator[](size_t i) { return m_pItems[i]; }
  CLayoutMaker* front() const { return m_pItems[0]; }
  iterator begin() { return m_pItems; }
  iterator end() { return m_pItems + m_nSize; }
  const_iterator begin() const { return m_pItems; }
  const_iterator end() const { return m_pItems + m_nSize; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }

private:
  CLayoutMaker** m_pItems = nullptr;
  uint32_t m_nSize = 0;
  uint32_t m_nRoom = 0;
};

}  // namespace nsLayout
