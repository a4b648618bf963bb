#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace nsLayout {

// An allocator for list nodes: single nodes come from blocks that the thread keeps for its later
// layouts, so that building and dropping outlines does not go to the heap node by node. Nodes
// are handed back to a free list and reused first.
template <class T>
class CNodePool {
public:
  using value_type = T;

  CNodePool() = default;
  template <class U>
  CNodePool(const CNodePool<U>&) {}

  T* allocate(size_t n) {
    if (n != 1)
      return std::allocator<T>().allocate(n);
    return static_cast<T*>(Store().Take());
  }
  void deallocate(T* p, size_t n) {
    if (n != 1)
      std::allocator<T>().deallocate(p, n);
    else
      Store().Give(p);
  }
  friend bool operator==(const CNodePool&, const CNodePool&) { return true; }

private:
  union CSlot {
    CSlot* next;
    alignas(T) unsigned char bytes[sizeof(T)];
  };

  struct CStore {
    static constexpr size_t kBlock = 1024;
    CSlot* free = nullptr;
    std::vector<std::unique_ptr<CSlot[]>> blocks;

    void* Take() {
      if (!free)
        Grow();
      CSlot* s = free;
      free = s->next;
      return s;
    }
    void Give(void* p) {
      CSlot* s = static_cast<CSlot*>(p);
      s->next = free;
      free = s;
    }
    void Grow() {
      blocks.push_back(std::make_unique<CSlot[]>(kBlock));
      CSlot* b = blocks.back().get();
      for (size_t i = kBlock; i-- > 0;) {
        b[i].next = free;
        free = &b[i];
      }
    }
  };

  // The library is loaded with the program, so its few bytes of thread storage can be reached
  // without a lookup call.
  static CStore& Store() {
    [[gnu::tls_model("initial-exec")]] thread_local CStore store;
    return store;
  }
};

}  // namespace nsLayout
