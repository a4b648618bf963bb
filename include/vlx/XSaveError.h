#pragma once
// One problem a writer finds in a project that its format cannot hold, handed to the caller in
// the writer's error list; some can be repaired before the save goes on.
#include "platform/Types.h"
#include "vlx/XObj.h"

class XSaveError : public virtual vlx::XObj {
public:
  virtual LONG GetCode() = 0;
  // Repairs the project as the mode asks; false when the error has no such repair.
  virtual bool Repair(LONG mode, double first, double second, double third, double fourth) = 0;
};
