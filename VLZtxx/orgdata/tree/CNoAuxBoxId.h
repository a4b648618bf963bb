#pragma once
// The end point of auxiliary lines that is no record (the hierarchy): it has no id.
#include "vlx/XChPosition.h"

namespace vlx {

class CNoAuxBoxId : public XChAuxBox {
public:
  LONG GetId() final { return -1; }
};

}  // namespace vlx
