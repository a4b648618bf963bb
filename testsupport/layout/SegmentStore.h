#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "layout/TestSegment.h"

// The connector pieces of one contour tree: they stand in large blocks that the tree keeps, and a
// piece handed back is reused first, so that laying a tree out again does not go to the heap piece
// by piece.
class CSegmentStore {
public:
  CSegmentStore() = default;
  CSegmentStore(const CSegmentStore&) = delete;
  CSegmentStore& operator=(const CSegmentStore&) = delete;

  template <class... Args>
  CTestSegment* Make(Args&&... args) {
    if (!m_free)
      Grow();
    CSlot* s = m_free;
    m_free = s->next;
    return new (s->bytes) CTestSegment(std::forward<Args>(args)...);
  }

  // What the store holds on the heap, whether its pieces are in use or not.
  size_t Bytes() const { return m_blocks.size() * kBlock * sizeof(CSlot); }

  void Drop(CTestSegment* segment) {
    segment->~CTestSegment();
    CSlot* s = reinterpret_cast<CSlot*>(segment);
    s->next = m_free;
    m_free = s;
  }

private:
  union CSlot {
    CSlot* next;
    alignas(CTestSegment) unsigned char bytes[sizeof(CTestSegment)];
  };
  static constexpr size_t kBlock = 1024;

  // A block's slots are linked as free and written only when made, so it is not cleared first.
  void Grow() {
    m_blocks.push_back(std::make_unique_for_overwrite<CSlot[]>(kBlock));
    CSlot* b = m_blocks.back().get();
    for (size_t i = kBlock; i-- > 0;) {
      b[i].next = m_free;
      m_free = &b[i];
    }
  }

  CSlot* m_free = nullptr;
  std::vector<std::unique_ptr<CSlot[]>> m_blocks;
};
