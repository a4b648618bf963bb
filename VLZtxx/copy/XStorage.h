#pragma once
// An object storage: receives a project object by object, values inside their object. The copy
// storages take objects to copy (AddObject) and then run the walk into a target project (CopyTo);
// a storage that only receives a walk copies nothing.
#include "platform/Types.h"

class XProject;

namespace vlx {

class XObj;

class XStorage {
public:
  // Answers whether the object's content is wanted. Also called OpenObject.
  virtual bool BeginObject(LONG classId, LONG objectId, bool output) = 0;
  // Key -1 without data closes the object's values. Also called SetValue.
  virtual void PutValue(LONG key, const void* data, LONG count) = 0;
  // Also called CloseObject.
  virtual void EndObject(LONG classId, LONG objectId, bool output) = 0;
  virtual void AddObject(XObj* /*object*/) {}
  // The result code; the target project through out (when given) on success.
  virtual LONG CopyTo(XProject** out) {
    if (out) *out = nullptr;
    return kNothingCopied;
  }

  static constexpr LONG kNothingCopied = -5;

protected:
  ~XStorage() = default;
};

}  // namespace vlx
