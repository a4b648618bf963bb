#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "layout/ThreadSlots.h"

namespace nsLayout {

// Records of one type for a thread, reached by 32-bit numbers (see CThreadSlots). Each call looks
// the thread's slots up: callers reach one record an operation.
template <class T>
class CSlotPool {
  union CSlot {
    uint32_t next;  // while free
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  using Slots = CThreadSlots<CSlot, 10>;

public:
  static constexpr uint32_t kNil = Slots::kNil;

  static T& At(uint32_t i) { return *std::launder(reinterpret_cast<T*>(Slots::Local().At(i).bytes)); }

  template <class... Args>
  static uint32_t Make(Args&&... args) {
    Slots& slots = Slots::Local();
    const uint32_t i = slots.Take();
    new (slots.At(i).bytes) T(std::forward<Args>(args)...);
    return i;
  }
  static void Drop(uint32_t i) {
    Slots& slots = Slots::Local();
    std::launder(reinterpret_cast<T*>(slots.At(i).bytes))->~T();
    slots.Give(i, i);
  }
};

}  // namespace nsLayout
