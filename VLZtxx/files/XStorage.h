#pragma once
// An object storage: receives a project object by object, values inside their object.
#include "platform/Types.h"

namespace vlx {

class XStorage {
public:
  // Answers whether the object's content is wanted.
  virtual bool BeginObject(LONG classId, LONG objectId, bool output) = 0;
  // Key -1 without data closes the object's values.
  virtual void PutValue(LONG key, const void* data, LONG count) = 0;
  virtual void EndObject(LONG classId, LONG objectId, bool output) = 0;

protected:
  ~XStorage() = default;
};

}  // namespace vlx
