#pragma once
// A count of the level designs, design lists and design items that came to or left their
// container, and of the items' changes of the records they refer to, in any project: a cache of
// lookups through them holds while the count stays.
#include <atomic>
#include <cstdint>

namespace vlx {

class CDesignChanges {
public:
  static std::uint64_t Count() { return s_count.load(std::memory_order_relaxed); }
  static void Note() { s_count.fetch_add(1, std::memory_order_relaxed); }

private:
  static inline std::atomic<std::uint64_t> s_count{0};
};

}  // namespace vlx
