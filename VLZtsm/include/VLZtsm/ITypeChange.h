#pragma once
// One entry of the change map given to CExpression::ChangeTypes.
#include "vlx/XVariant.h"

namespace expression {

class ITypeChange {
public:
  virtual bool IsRemoved() = 0;
  virtual bool GetChangeValue(XVariant& value) = 0;  // false when the recorded value is empty

protected:
  virtual ~ITypeChange() = default;
};

}  // namespace expression
