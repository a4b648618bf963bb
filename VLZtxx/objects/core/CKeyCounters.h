#pragma once
// The next free key of each class that a project hands out keys for. Some classes take their
// keys from another class's counter.
#include <map>

#include "platform/Types.h"

namespace vlx {

class CKeyCounters {
public:
  CKeyCounters();

  // The next free key, or -1 when the class has no counter. Does not change the counter.
  LONG NextKey(LONG classId) const;
  // Raises the class's counter above the key (an object entering the project).
  void RegisterKey(LONG classId, LONG key);

private:
  // The class whose counter a class uses.
  static LONG Fold(LONG classId);

  std::map<LONG, LONG> m_next;
};

}  // namespace vlx
