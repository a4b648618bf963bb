#include "ZtCommon/MemMgr.h"

#include <algorithm>
#include <new>

void* MemMgr::Allocate(size_t size) {
  m_blocks.push_back(std::make_unique<std::byte[]>(size));
  return m_blocks.back().get();
}

void MemMgr::Remove(void* block) {
  const auto found =
      std::find_if(m_blocks.begin(), m_blocks.end(), [block](const auto& held) { return held.get() == block; });
  if (found != m_blocks.end()) m_blocks.erase(found);
}

bool MemMgr::Holds(const void* block) const {
  return std::any_of(m_blocks.begin(), m_blocks.end(), [block](const auto& held) { return held.get() == block; });
}

CDeferredCall* AllocateDeferredCall(MemMgr& owner) {
  return new (owner.Allocate(sizeof(CDeferredCall))) CDeferredCall();
}

bool DeliverDeferredCall(CWnd& receiver, MemMgr& owner, CDeferredCall* record) {
  if (!record || !owner.Holds(record)) return false;
  const bool cancelled = record->pending && *record->pending == 0;
  if (!cancelled && record->call) record->call(receiver, record->argument);
  owner.Remove(record);
  return true;
}
