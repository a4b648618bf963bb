#pragma once
// An allocator whose default construction leaves a trivial element uninitialised, for buffers that
// grow ahead of what is written into them.
#include <memory>
#include <new>
#include <utility>

namespace GV5 {

template <class T>
struct CUnclearedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = CUnclearedAllocator<U>;
  };
  CUnclearedAllocator() = default;
  template <class U>
  CUnclearedAllocator(const CUnclearedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

}  // namespace GV5
