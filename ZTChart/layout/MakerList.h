#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "layout/MakerArena.h"

namespace nsLayout {

class CLayoutMaker;

// A maker's list of children, kept in the layout's arena: it needs no heap and nothing to free. A
// single child stands in the list itself.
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
    if (room == 1) {
      m_nRoom = 1;
      return;
    }
    CLayoutMaker** items = CMakerArena::Array<CLayoutMaker*>(arena, room);
    std::copy(begin(), end(), items);
    m_pItems = items;
    m_nRoom = room;
  }
  void Add(CLayoutMaker* m, CMakerArena* arena) {
    Reserve(1, arena);
    begin()[m_nSize++] = m;
  }
  void EraseFront() {
    std::copy(begin() + 1, end(), begin());
    --m_nSize;
  }

  size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }
  CLayoutMaker* operator[](size_t i) const { return begin()[i]; }
  CLayoutMaker*& operator[](size_t i) { return begin()[i]; }
  CLayoutMaker* front() const { return begin()[0]; }
  iterator begin() { return m_nRoom <= 1 ? &m_pOne : m_pItems; }
  iterator end() { return begin() + m_nSize; }
  const_iterator begin() const { return m_nRoom <= 1 ? &m_pOne : m_pItems; }
  const_iterator end() const { return begin() + m_nSize; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }

private:
  union {
    CLayoutMaker** m_pItems;  // with room for more than one
    CLayoutMaker* m_pOne = nullptr;
  };
  uint32_t m_nSize = 0;
  uint32_t m_nRoom = 0;
};

}  // namespace nsLayout
