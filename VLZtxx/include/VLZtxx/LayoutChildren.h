#pragma once
// The boxes that the layout places below a box, for a walk over a whole chart: what
// XChPosition::EnumLayoutChildren hands out, in its order, without an iterator.
#include <vector>

#include "vlx/XChPosition.h"
#include "vlx/XPtr.h"

namespace vlx {

// Replaces the vector's boxes with the box's layout children.
void GetLayoutChildren(XChPosition* box, std::vector<XPtr<XChPosition>>& out);

}  // namespace vlx
