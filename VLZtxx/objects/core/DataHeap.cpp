#include "objects/core/DataHeap.h"

#include <cstdlib>

// The C heap is thread-safe and grows without limit, which is all the private heap must be; keeping
// blocks on it also lets the leak checker see data objects that were never released.
void* DataHeapAlloc(std::size_t size) { return size ? std::malloc(size) : nullptr; }

void DataHeapFree(void* block) { std::free(block); }

// Never destroyed: data objects released by other libraries' static destructors still lock it.
CCriticalSection& DataHeapLock() {
  static CCriticalSection* const lock = new CCriticalSection;
  return *lock;
}
