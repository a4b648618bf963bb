#include "objects/core/KeyCounters.h"
#include "objects/core/ClassIds.h"

#include <limits>

namespace vlx {
namespace {

// Keys a constant never gets: a stored expression names a constant by its key in the place where
// these values mark its level variables, and 100 is the project's own constant.
constexpr LONG kConstantKeysSkipped[] = {100, 0x53424108, 0x4C455208};

}  // namespace

CKeyCounters::CKeyCounters() {
  for (LONG classId : {-32, -31, -30, -29, -28, -27, -26, -25, -24, -23, -22, -21, -20, 4010, -19,
                       -18, -17, -16, -15, -14, -13, -12, -11, -10, -9, -8, -36, -44, -33})
    m_next[classId] = 0;
  m_next[-52] = 1;
}

LONG CKeyCounters::Fold(LONG classId) {
  switch (classId) {
    case -53:  // profile items: field definitions
      return -18;
    case -47:  // hierarchies, records, charts and positions: offices
    case -45:
    case -42:
    case -39:
      return -9;
    case 4020:  // criteria: reference groups
      return -14;
    default:
      return classId;
  }
}

LONG CKeyCounters::NextKey(LONG classId) const {
  const LONG folded = Fold(classId);
  const auto it = m_next.find(folded);
  if (it == m_next.end()) return -1;
  LONG next = it->second;
  if (folded == kConstantClass)
    for (LONG skipped : kConstantKeysSkipped)
      if (next == skipped) return next + 1;
  return next;
}

void CKeyCounters::RegisterKey(LONG classId, LONG key) {
  const auto it = m_next.find(Fold(classId));
  if (it == m_next.end() || it->second > key) return;
  // A key read from a file may be the largest one; the counter then stays on it.
  it->second = key == std::numeric_limits<LONG>::max() ? key : key + 1;
}

}  // namespace vlx
