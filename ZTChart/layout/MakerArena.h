#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace nsLayout {

// The memory of one layout's makers: they stand one after another in large blocks, which go
// all together when the layout is deleted, so that making and deleting a maker costs no heap
// call of its own. Each object is preceded by how to destroy it, so that deleting the layout is
// one pass over the blocks in the order they were filled, and no pass at all once every object
// that had a destructor to run was let go (Forget).
class CMakerArena {
public:
  CMakerArena() = default;
  CMakerArena(const CMakerArena&) = delete;
  CMakerArena& operator=(const CMakerArena&) = delete;
  ~CMakerArena();

  // Makes a T here, or on the heap without an arena.
  template <class T, class... Args>
  static T* Make(CMakerArena* arena, Args&&... args) {
    if (!arena)
      return new T(std::forward<Args>(args)...);
    static_assert(alignof(T) <= kAlign);
    CHeader* h = arena->Take(sizeof(T));
    T* t = new (h + 1) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>) {
      h->destroy = DestroyerOf<T>();
      ++arena->m_nToDestroy;
    }
    return t;
  }

  // Lets an object made here go without its destructor when the arena goes, once that has
  // nothing left to do: deleting the layout then does not read the object again.
  void Forget(void* object) {
    CHeader* h = static_cast<CHeader*>(object) - 1;
    m_nToDestroy -= h->destroy != 0;
    h->destroy = 0;
  }

  // Room for n plain values of type T, left unmade.
  template <class T>
  static T* Array(CMakerArena* arena, size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= kAlign);
    return reinterpret_cast<T*>(arena->Take(n * sizeof(T)) + 1);
  }

private:
  // What the layout's objects need: pointers and doubles.
  static constexpr size_t kAlign = alignof(double);
  static constexpr size_t kBlock = 64 * 1024;

  // The destroy functions of the types with a destructor, numbered from 1 as the process meets
  // them, so that a header needs a number rather than a pointer.
  using Destroy = void (*)(void*);
  static constexpr uint32_t kMaxTypes = 64;
  static inline Destroy s_aDestroy[kMaxTypes + 1];
  static inline std::atomic<uint32_t> s_nTypes{0};

  template <class T>
  static uint32_t DestroyerOf() {
    static const uint32_t id = [] {
      const uint32_t i = s_nTypes.fetch_add(1) + 1;
      assert(i <= kMaxTypes);
      s_aDestroy[i] = [](void* p) { static_cast<T*>(p)->~T(); };
      return i;
    }();
    return id;
  }

  struct alignas(kAlign) CHeader {
    uint32_t size;     // of header and object, rounded
    uint32_t destroy;  // the number of the object's destroy function, or 0
  };
  // The blocks are mapped from the system, not taken from the heap, where a large chart's layout
  // would leave them as holes between what the chart keeps. A layout fills each block it takes,
  // so the block's pages come in with the mapping, not a fault each.
  struct CUnmap {
    size_t size;
    void operator()(unsigned char* bytes) const { munmap(bytes, size); }
  };
  using CBytes = std::unique_ptr<unsigned char[], CUnmap>;
  static CBytes Map(size_t size) {
    void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (bytes == MAP_FAILED) throw std::bad_alloc();
    return CBytes(static_cast<unsigned char*>(bytes), CUnmap{size});
  }

  struct CBlock {
    CBytes bytes;
    size_t size;
    size_t used;
  };

  // The standard blocks of the arenas gone wait here for the next layout, whose pages are then
  // in memory already: a relayout maps and faults in nothing. No more are kept than the last
  // arena gone had, so a small chart laid out after a large one gives the surplus back.
  class CSpareBlocks {
  public:
    CBytes Take() {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_aBlocks.empty()) {
          CBytes bytes = std::move(m_aBlocks.back());
          m_aBlocks.pop_back();
          return bytes;
        }
      }
      return Map(kBlock);
    }
    void Give(std::vector<CBlock>& blocks) {
      std::vector<CBytes> surplus;
      const std::lock_guard<std::mutex> lock(m_mutex);
      size_t given = 0;
      for (CBlock& b : blocks) {
        if (b.size != kBlock) continue;
        m_aBlocks.push_back(std::move(b.bytes));
        ++given;
      }
      while (m_aBlocks.size() > given) {
        surplus.push_back(std::move(m_aBlocks.back()));
        m_aBlocks.pop_back();
      }
    }

  private:
    std::mutex m_mutex;
    std::vector<CBytes> m_aBlocks;
  };
  // Never destroyed: a chart that outlives the statics still gives its blocks back.
  static CSpareBlocks& Spares() {
    static CSpareBlocks* spares = new CSpareBlocks;
    return *spares;
  }

  static size_t Rounded(size_t size) { return (size + kAlign - 1) & ~(kAlign - 1); }

  // Room for a header and an object of the size after it, the header filled in.
  CHeader* Take(size_t objectSize) {
    const size_t size = Rounded(sizeof(CHeader) + objectSize);
    if (m_aBlocks.empty() || size > m_aBlocks.back().size - m_aBlocks.back().used) {
      const size_t n = std::max(size, kBlock);
      m_aBlocks.push_back({n == kBlock ? Spares().Take() : Map(n), n, 0});
    }
    CBlock& b = m_aBlocks.back();
    CHeader* h = reinterpret_cast<CHeader*>(b.bytes.get() + b.used);
    b.used += size;
    h->size = static_cast<uint32_t>(size);
    h->destroy = 0;
    return h;
  }

  std::vector<CBlock> m_aBlocks;
  size_t m_nToDestroy = 0;  // objects whose destroy is still set
};

inline CMakerArena::~CMakerArena() {
  if (m_nToDestroy != 0) {
    for (CBlock& b : m_aBlocks) {
      for (size_t at = 0; at < b.used;) {
        CHeader* h = reinterpret_cast<CHeader*>(b.bytes.get() + at);
        if (h->destroy)
          s_aDestroy[h->destroy](h + 1);
        at += h->size;
      }
    }
  }
  Spares().Give(m_aBlocks);
}

}  // namespace nsLayout
