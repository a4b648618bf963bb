#include "objects/core/DataHeap.h"

#include <cstdlib>

#include "VLZtxx/DataHeapUse.h"
#include "objects/core/DataBlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZT_DATA_HEAP_IS_C_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_DATA_HEAP_IS_C_HEAP 1
#endif
#endif

#if defined(ZT_DATA_HEAP_IS_C_HEAP)
// Under the address checker every data object stays a block of its own on the C heap, so that the
// checker sees each overrun, each use after release and each object never released.
void* DataHeapAlloc(std::size_t size) { return size ? std::malloc(size) : nullptr; }

void DataHeapFree(void* block) { std::free(block); }

std::size_t XDataHeapIdleBytes() { return 0; }
#else
namespace {

// Never destroyed: data objects released by other libraries' static destructors still free here.
DataBlockPool& pool() {
  static auto* const blocks = new DataBlockPool;
  return *blocks;
}

}  // namespace

void* DataHeapAlloc(std::size_t size) { return pool().Allocate(size); }

void DataHeapFree(void* block) { pool().Free(block); }

std::size_t XDataHeapIdleBytes() { return pool().IdleBytes(); }
#endif

// Never destroyed: data objects released by other libraries' static destructors still lock it.
CCriticalSection& DataHeapLock() {
  static CCriticalSection* const lock = new CCriticalSection;
  return *lock;
}
