#pragma once
// The stored form of a constant node, which layout 511 also writes in place of named constants.
#include "platform/ByteIO.h"
#include "vlx/XVariant.h"

namespace expression {

// CExprGeneralError for a value that cannot be stored (an object or a pair).
long ConstantSize(const XVariant& value);
void SaveConstant(CByteWriter& out, const XVariant& value, bool asText);

}  // namespace expression
