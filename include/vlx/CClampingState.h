#pragma once
// What a new conditional-format item is handed back in: a value, a flag byte and the item.
#include "platform/Types.h"
#include "vlx/XObj.h"

struct CClampingState {
  LONG value = 0;
  BYTE flags = 0;
  XPtr<vlx::XObj> item;
};
