#pragma once
// Where a panel sends the keys it does not handle itself: the host passes them to the active
// chart view.
#include "platform/Types.h"

class IDefaultEventHandler {
public:
  virtual ~IDefaultEventHandler() = default;
  // True when the key was used up; the panel handles it otherwise.
  virtual bool onDefaultKeyDown(UINT key, UINT repeatCount, UINT flags) = 0;
};
