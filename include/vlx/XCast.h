#pragma once
// A run-time cast that remembers its answer. dynamic_cast across the engine's interfaces walks the
// whole class graph of the object and compares type names at every base; for one complete class
// (one vtable of the source) the answer is always the same offset, or always null. XCast keeps
// that answer per pair of types and per vtable, so a repeated cast is a load and a compare.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vlx::detail {

// Slots of one pair of types. A slot packs the vtable address with the offset, so that threads
// that fill slots at once never leave a vtable paired with another's offset.
struct CastMemo {
  static constexpr int kSlots = 32;
  static constexpr int kNull = INT16_MIN;  // the cast fails for this vtable
  std::atomic<uint64_t> entries[kSlots] = {};

  static uint64_t Key(uintptr_t vtable) { return static_cast<uint64_t>(vtable) << 16; }
  static int Slot(uintptr_t vtable) { return static_cast<int>((vtable >> 3) ^ (vtable >> 8) ^ (vtable >> 13)) & (kSlots - 1); }
};

}  // namespace vlx::detail

namespace vlx {

template <class T, class U>
T* XCast(U* object) {
  static_assert(std::is_polymorphic_v<U>);
  if constexpr (std::is_convertible_v<U*, T*>) {
    return object;
  } else if constexpr (sizeof(uintptr_t) != 8) {
    return dynamic_cast<T*>(object);
  } else {
    if (!object) return nullptr;
    using Memo = detail::CastMemo;
    static Memo memo;
    // A dynamic class keeps its vtable pointer at the start of each of its subobjects.
    uintptr_t vtable;
    std::memcpy(&vtable, static_cast<const void*>(object), sizeof vtable);
    auto* const bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object));
    const uint64_t key = Memo::Key(vtable);
    std::atomic<uint64_t>& slot = memo.entries[Memo::Slot(vtable)];
    if (const uint64_t held = slot.load(std::memory_order_relaxed); (held & ~uint64_t{0xFFFF}) == key) {
      const auto offset = static_cast<int16_t>(held & 0xFFFF);
      return offset == Memo::kNull ? nullptr : reinterpret_cast<T*>(bytes + offset);
    }
    T* cast = dynamic_cast<T*>(object);
    const std::ptrdiff_t offset = cast ? reinterpret_cast<const char*>(cast) - bytes : Memo::kNull;
    // Addresses above 48 bits or offsets beyond 16 bits are simply not kept.
    if (vtable >> 48 == 0 && (!cast || (offset > INT16_MIN && offset <= INT16_MAX)))
      slot.store(key | static_cast<uint16_t>(offset), std::memory_order_relaxed);
    return cast;
  }
}

}  // namespace vlx
