#pragma once
// The engine's private heap, from which every data object is allocated, and the engine-wide
// critical section created with it.
#include <cstddef>

#include "platform/Sync.h"

// Null for size 0 or when the heap gives no storage; the block is not cleared.
void* DataHeapAlloc(std::size_t size);
// Ignores null.
void DataHeapFree(void* block);

// Guards the keep-alive map of detached data objects.
CCriticalSection& DataHeapLock();
