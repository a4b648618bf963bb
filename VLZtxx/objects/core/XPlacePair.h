#pragma once
// The pair handed to an owner's SetProp for the place relations (-20 before, -36 after). The link
// relations (-68, -4) hand the referenced object's data interface itself as the value pointer.
#include "vlx/XData.h"

namespace vlx {

struct XPlacePair {
  XDataUnknown* object;
  XDataUnknown* anchor;
};

}  // namespace vlx
