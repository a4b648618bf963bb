#pragma once
// Movable memory blocks, the way printer descriptions are exchanged: a handle names a block whose
// bytes are reached by locking it; the block can grow or shrink under the same handle.
#include <cstddef>

#include "platform/Types.h"

using HGLOBAL = const void*;

constexpr UINT GMEM_FIXED = 0x0, GMEM_MOVEABLE = 0x2, GMEM_ZEROINIT = 0x40, GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A new block of `bytes` (zero-filled: every block is); null when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Resizes the block, keeping its first bytes and zero-filling new ones; null when it fails, the
// block then untouched.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
size_t GlobalSize(HGLOBAL block);
// The block's bytes; null for a null handle.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Null on success, as the handle it could not free otherwise.
HGLOBAL GlobalFree(HGLOBAL block);
// A new block with the same bytes; null for a null handle.
HGLOBAL GlobalCopy(HGLOBAL block);
