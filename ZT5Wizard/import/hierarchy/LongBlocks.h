#pragma once
// Parameter values that hold consecutive little-endian int32 numbers and nothing else. A value
// whose length is no whole number of them is read as far as whole numbers go.
#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "vlx/IPidMgr.h"

inline std::vector<int32_t> ReadLongBlock(const IPidMgr& store, int pid) {
  const LONG size = store.GetParamBinary(pid, 0, nullptr, -1);
  std::vector<BYTE> bytes(size > 0 ? size : 0);
  if (!bytes.empty()) bytes.resize(store.GetParamBinary(pid, size, bytes.data(), -1));
  std::vector<int32_t> numbers(bytes.size() / 4);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const BYTE* b = &bytes[i * 4];
    numbers[i] = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  }
  return numbers;
}

// An empty list is stored as an empty value.
inline void WriteLongBlock(IPidMgr& store, int pid, const std::vector<int32_t>& numbers) {
  std::vector<BYTE> bytes;
  bytes.reserve(numbers.size() * 4);
  for (int32_t number : numbers)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(static_cast<uint32_t>(number) >> shift));
  store.PutParamBinary(pid, static_cast<LONG>(bytes.size()), bytes.data(), -1);
}
