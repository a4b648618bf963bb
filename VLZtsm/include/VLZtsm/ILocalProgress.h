#pragma once
// The step bar of the stand-alone publisher's dialog.
#include "platform/Types.h"

class ILocalProgress {
public:
  // Range lower .. upper moved by step; the bar goes to the lower bound. Returns the previous position.
  virtual int SetRange(int lower, int upper, int step) = 0;
  virtual void StepIt() = 0;
  virtual void SetText(const WCHAR* text) = 0;

protected:
  ~ILocalProgress() = default;
};
