#pragma once
// What the data objects' heap keeps from the C heap without holding objects in it, so that a
// measure of the memory a project holds can leave it out.
#include <cstddef>

// The bytes the heap took from the C heap that no data object holds now; 0 where each data
// object is a C heap block of its own.
std::size_t XDataHeapIdleBytes();
