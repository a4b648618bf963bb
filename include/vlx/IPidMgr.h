#pragma once
// A parameter store: binary values kept under a parameter id and an index. The import manager
// and the publishing code keep their settings in one.
#include "platform/Types.h"

class IPidMgr {
public:
  // The size of the stored value when asked with size 0 and no buffer (0 or less when nothing is
  // stored); otherwise copies at most size bytes into the buffer and returns how many it copied.
  virtual LONG GetParamBinary(LONG id, LONG size, BYTE* buffer, LONG index) = 0;
  virtual void PutParamBinary(LONG id, LONG size, const BYTE* bytes, LONG index) = 0;

protected:
  ~IPidMgr() = default;
};
