#include "objects/core/CKeepAliveMap.h"

#include <map>
#include <utility>

#include "objects/core/DataHeap.h"

namespace vlx {
namespace {

// Never destroyed, like its lock: data objects may leave it during other libraries' static
// destructors.
std::map<CDataUnknown*, CKeepAliveMap::Ancestors>& entries() {
  static auto* const map = new std::map<CDataUnknown*, CKeepAliveMap::Ancestors>;
  return *map;
}

}  // namespace

// The ancestors that leave the map are released after the lock is given up: a release may
// destroy an ancestor, whose destructor comes back here for its own entry.
void CKeepAliveMap::Store(CDataUnknown* object, Ancestors ancestors) {
  CSingleLock lock(DataHeapLock());
  std::swap(entries()[object], ancestors);
}

CKeepAliveMap::Ancestors CKeepAliveMap::Take(CDataUnknown* object) {
  Ancestors ancestors;
  CSingleLock lock(DataHeapLock());
  auto entry = entries().find(object);
  if (entry != entries().end()) {
    ancestors = std::move(entry->second);
    entries().erase(entry);
  }
  return ancestors;
}

}  // namespace vlx
