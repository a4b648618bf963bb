#include "objects/core/CDataHolder.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "vlx/XCast.h"

namespace vlx {
namespace {

// Constant-initialised, so creators of any translation unit may register before it is used.
// Registering is serialised; finding reads a list whose entries never change once published.
constinit std::atomic<CDataHolder::Creator*> g_pHead = nullptr;
constinit std::mutex g_registering;

// The engine's own classes have small ids: their creators are also found directly by id, as every
// object made asks for its class's creator. A slot is filled once and never changes.
constexpr LONG kFirstIndexed = -128;
constexpr LONG kIndexedCount = 256;
constinit std::atomic<CDataHolder::Creator*> g_byId[kIndexedCount] = {};

std::atomic<CDataHolder::Creator*>* indexed(LONG classId) {
  const LONG slot = classId - kFirstIndexed;
  return slot >= 0 && slot < kIndexedCount ? &g_byId[slot] : nullptr;
}

}  // namespace

CDataHolder::Creator::Creator(LONG classId) : m_classId(classId) {
  std::lock_guard<std::mutex> lock(g_registering);
  if (find(classId)) {
    std::fprintf(stderr, "VLZtxx: a second creator for class id %d was refused\n", static_cast<int>(classId));
    return;
  }
  m_pNext = g_pHead.load(std::memory_order_relaxed);
  m_registered = true;
  g_pHead.store(this, std::memory_order_release);
  if (auto* slot = indexed(classId)) slot->store(this, std::memory_order_release);
}

XPtr<CDataUnknown> CDataHolder::Creator::Make(CDataUnknown* owner, LONG key) {
  XPtr<XDataUnknown> made;
  Create(owner, key, &made);
  return XPtr<CDataUnknown>(XCast<CDataUnknown>(made.get()));
}

void CDataHolder::CreateByClassId(CDataUnknown* owner, LONG classId, LONG key, XDataUnknown** out) {
  if (Creator* creator = find(classId)) creator->Create(owner, key, out);
}

XPtr<CDataUnknown> CDataHolder::MakeByClassId(CDataUnknown* owner, LONG classId, LONG key) {
  Creator* const creator = find(classId);
  return creator ? creator->Make(owner, key) : XPtr<CDataUnknown>();
}

CDataHolder::Creator* CDataHolder::find(LONG classId) {
  if (auto* slot = indexed(classId)) return slot->load(std::memory_order_acquire);
  for (Creator* creator = g_pHead.load(std::memory_order_acquire); creator; creator = creator->m_pNext)
    if (creator->m_classId == classId) return creator;
  return nullptr;
}

}  // namespace vlx
