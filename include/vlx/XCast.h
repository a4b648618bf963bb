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
// that fill slots at once never leave a vtable paired with another's offset. A vtable has two
// slots to go to, so that the classes that one call site meets in turn do not push each other out.
struct CastMemo {
  static constexpr int kSlotBits = 7;
  static constexpr int kSlots = 1 << kSlotBits;
  static constexpr int kNull = INT16_MIN;  // the cast fails for this vtable
  std::atomic<uint64_t> entries[kSlots] = {};

  static uint64_t Key(uintptr_t vtable) { return static_cast<uint64_t>(vtable) << 16; }
  // Vtables lie close together in a library: a multiplicative hash spreads them over the slots.
  static int Slot(uintptr_t vtable) { return static_cast<int>((vtable * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)); }
  static int Other(int slot) { return (slot + 1) & (kSlots - 1); }
};

template <class T, class U>
T* FromMemo(U* object, uint64_t held) {
  const auto offset = static_cast<int16_t>(held & 0xFFFF);
  auto* const bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object));
  return offset == CastMemo::kNull ? nullptr : reinterpret_cast<T*>(bytes + offset);
}

// Out of line, so that the first slot's test stays small enough to be taken inline at every call.
template <class T, class U>
[[gnu::noinline]] T* CastAndRemember(U* object, CastMemo& memo, uintptr_t vtable) {
  const uint64_t key = CastMemo::Key(vtable);
  const int first = CastMemo::Slot(vtable);
  std::atomic<uint64_t>& second = memo.entries[CastMemo::Other(first)];
  if (const uint64_t held = second.load(std::memory_order_relaxed); (held & ~uint64_t{0xFFFF}) == key)
    return FromMemo<T>(object, held);
  T* cast = dynamic_cast<T*>(object);
  auto* const bytes = reinterpret_cast<const char*>(static_cast<const void*>(object));
  const std::ptrdiff_t offset = cast ? reinterpret_cast<const char*>(cast) - bytes : CastMemo::kNull;
  // Addresses above 48 bits or offsets beyond 16 bits are simply not kept. The first slot is
  // taken unless another vtable holds it and the second is free.
  if (vtable >> 48 == 0 && (!cast || (offset > INT16_MIN && offset <= INT16_MAX))) {
    const bool firstHeld = memo.entries[first].load(std::memory_order_relaxed) != 0;
    (firstHeld && second.load(std::memory_order_relaxed) == 0 ? second : memo.entries[first])
        .store(key | static_cast<uint16_t>(offset), std::memory_order_relaxed);
  }
  return cast;
}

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
    if (const uint64_t held = memo.entries[Memo::Slot(vtable)].load(std::memory_order_relaxed);
        (held & ~uint64_t{0xFFFF}) == Memo::Key(vtable))
      return detail::FromMemo<T>(object, held);
    return detail::CastAndRemember<T>(object, memo, vtable);
  }
}

}  // namespace vlx
