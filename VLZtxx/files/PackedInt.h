#pragma once
// The number code of the object stream: one byte for -64 to -1, two for 0 to 16383, four
// (big-endian, less 16384) above.
#include <vector>

#include "platform/Types.h"

namespace GV5 {

constexpr LONG kPackedMin = -64;
constexpr LONG kPackedMax = 16384 + 0x3FFFFFFF;

// False, with nothing written, for a value without a packed form.
bool PutPacked(std::vector<BYTE>& out, LONG value);

// Byte counts of value bodies by the value type (key and 15): the element size of the counted
// types, the body size of the fixed ones, 0 for types without a body.
struct ValueShape {
  bool counted;
  int size;
};
ValueShape ShapeOf(LONG key);

}  // namespace GV5
