#pragma once
// The next free key of each class that a project hands out keys for. Some classes take their
// keys from another class's counter.
#include <limits>
#include <map>

#include "platform/Types.h"

namespace vlx {

class CKeyCounters {
public:
  CKeyCounters();

  // The next free key, or -1 when the class has no counter. Does not change the counter.
  LONG NextKey(LONG classId) const;
  // Whether no object of the class can have entered under the key: it is at or past the counter.
  bool IsFresh(LONG classId, LONG key) const;
  // Raises the class's counter above the key (an object entering the project).
  void RegisterKey(LONG classId, LONG key);

private:
  // The class whose counter a class uses.
  static LONG Fold(LONG classId);
  // The counter of the class (after folding), or null when it has none.
  LONG* counter(LONG classId);
  const LONG* counter(LONG classId) const { return const_cast<CKeyCounters*>(this)->counter(classId); }
  void add(LONG classId, LONG first);

  // Most counted classes have small negative ids: their counters are found by id, every object
  // entering the project asks. kNone marks a class without a counter.
  static constexpr LONG kDenseCount = 64;
  static constexpr LONG kNone = std::numeric_limits<LONG>::min();
  LONG m_dense[kDenseCount];
  std::map<LONG, LONG> m_next;  // the other ids
};

}  // namespace vlx
