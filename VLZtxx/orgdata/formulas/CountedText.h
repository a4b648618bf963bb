#pragma once
// A text stored as a 32-bit count of UTF-16 units and the units.
#include <string>

#include "platform/ByteIO.h"

namespace vlx {

void WriteCountedText(CByteWriter& out, std::u16string_view text);
// False when the count goes beyond what remains (checked before anything is allocated).
bool ReadCountedText(CByteReader& in, std::u16string& text);

}  // namespace vlx
