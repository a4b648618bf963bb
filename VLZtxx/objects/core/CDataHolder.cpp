#include "objects/core/CDataHolder.h"

#include <cstdio>

namespace vlx {
namespace {

// Constant-initialised, so creators of any translation unit may register before it is used.
constinit CDataHolder::Creator* g_pHead = nullptr;

}  // namespace

CDataHolder::Creator::Creator(LONG classId) : m_classId(classId) {
  if (find(classId)) {
    std::fprintf(stderr, "VLZtxx: a second creator for class id %d was refused\n", static_cast<int>(classId));
    return;
  }
  m_pNext = g_pHead;
  g_pHead = this;
  m_registered = true;
}

void CDataHolder::CreateByClassId(CDataUnknown* owner, LONG classId, LONG key, XDataUnknown** out) {
  if (Creator* creator = find(classId)) creator->Create(owner, key, out);
}

CDataHolder::Creator* CDataHolder::find(LONG classId) {
  for (Creator* creator = g_pHead; creator; creator = creator->m_pNext)
    if (creator->m_classId == classId) return creator;
  return nullptr;
}

}  // namespace vlx
