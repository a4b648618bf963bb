#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace nsLayout {

// The memory of one layout's makers: they stand one after another in large blocks, which go
// all together when the layout is deleted, so that making and deleting a maker costs no heap
// call of its own.
class CMakerArena {
public:
  // Makes a T here, or on the heap without an arena.
  template <class T, class... Args>
  static T* Make(CMakerArena* arena, Args&&... args) {
    if (!arena)
      return new T(std::forward<Args>(args)...);
    static_assert(alignof(T) <= kAlign);
    return new (arena->Take(sizeof(T))) T(std::forward<Args>(args)...);
  }

private:
  static constexpr size_t kAlign = alignof(std::max_align_t);
  static constexpr size_t kBlock = 64 * 1024;

  void* Take(size_t size) {
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size > m_nLeft) {
      const size_t n = std::max(size, kBlock);
      m_aBlocks.emplace_back(new unsigned char[n]);
      m_pNext = m_aBlocks.back().get();
      m_nLeft = n;
    }
    void* p = m_pNext;
    m_pNext += size;
    m_nLeft -= size;
    return p;
  }

  std::vector<std::unique_ptr<unsigned char[]>> m_aBlocks;
  unsigned char* m_pNext = nullptr;
  size_t m_nLeft = 0;
};

}  // namespace nsLayout
