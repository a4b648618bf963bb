#pragma once
// A field's formula as the stored formula record that a number format carries: five header
// bytes, then "@fun(scope,<1><field>)", "@cnt(scope)", or a field's share of its sum
// "<1><field>/@sum(scope,<1><field>)", with <1> the byte 1 and <field> the field's number.
#include <vector>

#include "platform/Types.h"

class CFormula6;

namespace ZT4 {

// Empty for a formula the record cannot say: none, one of another function or scope, or one
// reading a field numbered outside 0 to 127. Bounds, rounding and exclusions are not said.
std::vector<BYTE> StoredFormula(const CFormula6& formula);

}  // namespace ZT4
