#pragma once
// An object storage: receives a project object by object, values inside their object. The copy
// storages take objects to copy (AddObject) and then run the walk into a target project (CopyTo);
// a storage that only receives a walk copies nothing.
#include <cstddef>

#include "objects/core/XWriteOnlyPass.h"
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
  // Numbers of the object, each as PutValue(key, &value, 0) takes it: one call for a run.
  virtual void PutValues(const CKeptValue* values, size_t count) {
    for (size_t i = 0; i < count; ++i) PutValue(values[i].key, &values[i].value, 0);
  }
  // An object written with the values and nothing in it, as its begin, each value, the close of
  // its values and its end would write it: one call for a child kept without an object.
  virtual void PutValueObject(LONG classId, LONG objectId, const CKeptValue* values, size_t count) {
    if (!BeginObject(classId, objectId, true)) return;
    for (size_t i = 0; i < count; ++i) PutValue(values[i].key, &values[i].value, 0);
    PutValue(-1, nullptr, 0);
    EndObject(classId, objectId, true);
  }
  // Each of the children, one after the other, as PutValueObject writes it: one call for the run.
  virtual void PutKeptChildren(const CKeptChildren& children) {
    CKeptValue values[CKeptChildren::kMostValues];
    for (LONG i = 0; i < children.count; ++i) {
      const LONG key = children.firstKey + i;
      PutValueObject(children.classId, key, values, children.values(children.owner, key, values));
    }
  }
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
