#pragma once
// The number code of the object stream: one byte for -64 to -1, two for 0 to 16383, four
// (big-endian, less 16384) above.
#include <vector>

#include "platform/Types.h"

namespace GV5 {

constexpr LONG kPackedMin = -64;
constexpr LONG kPackedMax = 16384 + 0x3FFFFFFF;

// The packed form written at `at`, which has room for four bytes; returns its length, 0 (nothing
// written) for a value without one. Inline: a save packs every class, id, key and count it writes.
inline int WritePacked(BYTE* at, LONG value) {
  if (value < kPackedMin || value > kPackedMax) return 0;
  if (value < 0) {
    at[0] = static_cast<BYTE>(0xC0 | (-1 - value));
    return 1;
  }
  if (value < 16384) {
    at[0] = static_cast<BYTE>(0x80 | (value >> 8));
    at[1] = static_cast<BYTE>(value);
    return 2;
  }
  const auto v = static_cast<DWORD>(value - 16384);
  at[0] = static_cast<BYTE>(v >> 24);
  at[1] = static_cast<BYTE>(v >> 16);
  at[2] = static_cast<BYTE>(v >> 8);
  at[3] = static_cast<BYTE>(v);
  return 4;
}

// False, with nothing written, for a value without a packed form.
inline bool PutPacked(std::vector<BYTE>& out, LONG value) {
  BYTE code[4];
  const int length = WritePacked(code, value);
  out.insert(out.end(), code, code + length);
  return length > 0;
}

// Byte counts of value bodies by the value type (key and 15): the element size of the counted
// types, the body size of the fixed ones, 0 for types without a body. Inline: every value read or
// written asks.
struct ValueShape {
  bool counted;
  int size;
};
inline ValueShape ShapeOf(LONG key) {
  switch (key & 15) {
    case 0: return {false, 1};
    case 1: case 11: return {true, 1};
    case 2: return {false, 2};
    case 3: return {true, 2};
    case 4: return {false, 4};
    case 5: return {true, 4};
    case 6: case 8: return {false, 8};
    case 7: case 9: return {true, 8};
    default: return {false, 0};  // 10 is a packed integer, 12 to 15 carry nothing
  }
}

}  // namespace GV5
