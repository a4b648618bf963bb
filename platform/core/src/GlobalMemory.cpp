#include "platform/GlobalMemory.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

struct CGlobalBlock {
  std::vector<unsigned char> bytes;
};

CGlobalBlock* BlockOf(HGLOBAL handle) { return static_cast<CGlobalBlock*>(const_cast<void*>(handle)); }

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  auto* block = new (std::nothrow) CGlobalBlock;
  if (!block) return nullptr;
  try {
    block->bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t bytes, UINT) {
  if (!handle) return nullptr;
  try {
    BlockOf(handle)->bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return handle;
}

size_t GlobalSize(HGLOBAL handle) { return handle ? BlockOf(handle)->bytes.size() : 0; }

void* GlobalLock(HGLOBAL handle) {
  if (!handle) return nullptr;
  CGlobalBlock* block = BlockOf(handle);
  // An empty block still has an address to hand out.
  return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

HGLOBAL GlobalFree(HGLOBAL handle) {
  delete BlockOf(handle);
  return nullptr;
}

HGLOBAL GlobalCopy(HGLOBAL handle) {
  if (!handle) return nullptr;
  HGLOBAL copy = GlobalAlloc(GHND, GlobalSize(handle));
  if (copy && GlobalSize(handle)) std::memcpy(GlobalLock(copy), GlobalLock(handle), GlobalSize(handle));
  return copy;
}
