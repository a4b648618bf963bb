#pragma once
// The stored form of one value-map entry: a default-key flag, then the key and the value, each as
// a 32-bit tag and its payload (an object id for pictures, a counted text, money or a double).
#include <vector>

#include "platform/Types.h"
#include "vlx/XVariant.h"

class XProject;

namespace vlx {

std::vector<BYTE> WriteMapEntry(const XVariant& key, const XVariant& value, bool isDefault);
// False for an entry that ends early or carries a text longer than what remains; picture ids
// resolve among the project's picture references (none: an empty object).
bool ReadMapEntry(const BYTE* data, size_t length, XProject* project, XVariant& key, XVariant& value, bool& isDefault);

}  // namespace vlx
