#pragma once
// Writing the primitives of the stored expression layouts; sizes are those that the writers
// produce. A text is narrow (one byte a character) when every character is below 256.
#include <string>

#include "platform/ByteIO.h"
#include "platform/Types.h"

namespace expression {

constexpr BYTE kStoredLongLength = 0xFF;  // the length follows as an int32
constexpr LONG kStoredWideMarker = -1;    // after kStoredLongLength: the text is in UTF-16 units

void WriteFlag(CByteWriter& out, bool value);
void WriteText(CByteWriter& out, const std::u16string& text);
long TextSize(const std::u16string& text);

}  // namespace expression
