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

CKeepAliveChain::~CKeepAliveChain() {
  objects.clear();
  std::shared_ptr<CKeepAliveChain> next = std::move(above);
  // Only a link this chain alone holds goes with it; it is emptied before it is destroyed.
  while (next && next.use_count() == 1) {
    next->objects.clear();
    std::shared_ptr<CKeepAliveChain> after = std::move(next->above);
    next = std::move(after);
  }
}

CKeepAliveMap::Shared*& CKeepAliveMap::sharedChains() {
  static thread_local Shared* shared = nullptr;
  return shared;
}

CKeepAliveMap::Ancestors CKeepAliveMap::ChainAbove(const CDataUnknown* object, const XDataUnknown* top) {
  Shared* const shared = sharedChains();
  auto chain = std::make_shared<CKeepAliveChain>();
  for (CDataUnknown* up = object->GetOwner(); up && static_cast<XDataUnknown*>(up) != top; up = up->GetOwner()) {
    if (shared && chain->objects.size() == kOwnAncestors) {
      chain->above = sharedFrom(up, top, *shared);
      break;
    }
    chain->objects.emplace_back(up);
  }
  return chain;
}

// The chain from this owner up, in pieces of the same length, each made once while the sharing
// lasts.
CKeepAliveMap::Ancestors CKeepAliveMap::sharedFrom(CDataUnknown* from, const XDataUnknown* top, Shared& shared) {
  std::vector<Ancestors> made;  // the lowest first
  Ancestors above;
  for (CDataUnknown* up = from; up && static_cast<XDataUnknown*>(up) != top;) {
    if (const auto found = shared.find(up); found != shared.end()) {
      above = found->second;
      break;
    }
    auto piece = std::make_shared<CKeepAliveChain>();
    shared.emplace(up, piece);
    for (; up && static_cast<XDataUnknown*>(up) != top && piece->objects.size() < kOwnAncestors; up = up->GetOwner())
      piece->objects.emplace_back(up);
    made.push_back(std::move(piece));
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    (*it)->above = std::move(above);
    above = *it;
  }
  return above;
}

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

CKeepAliveMap::CSharedChains::CSharedChains() : m_outermost(!sharedChains()) {
  if (m_outermost) sharedChains() = new Shared;
}

// The chains are let go once no new one can reach them: releasing an owner may run code that
// parks again.
CKeepAliveMap::CSharedChains::~CSharedChains() {
  if (!m_outermost) return;
  const std::unique_ptr<Shared> made(std::exchange(sharedChains(), nullptr));
}

}  // namespace vlx
