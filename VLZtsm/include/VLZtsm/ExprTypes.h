#pragma once
// The static value types of expression nodes and the states of a type check.
#include <cstdint>

namespace expression {

// The static type of a node's value. Wherever a type is tested for text, rvName counts as rvText.
enum ERetValueType : int32_t {
  rvNone = 0,
  rvBool = 1,
  rvText = 2,
  rvNumber = 3,
  rvDate = 4,
  rvAnyField = 5,
  rvObject = 6,
  rvName = 7,
};

enum ETypeCheckState : int32_t {
  tcOk = 0,
  tcConvert = 1,
  tcError = 2,
};

}  // namespace expression
