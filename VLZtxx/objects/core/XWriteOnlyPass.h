#pragma once
// A walk that only writes out what it is shown (a whole project saved into a stream), as the
// objects it walks may ask of their visitor: they may then show it the children they keep without
// objects as values alone.
#include <cstddef>

#include "platform/Types.h"

namespace vlx {

// A value of a child kept without an object: a four-byte number under its key.
struct CKeptValue {
  LONG key;
  LONG value;
};

// Children their owner keeps without objects, of one class and the keys from the first on, one
// after the other: each is written as an object of the class and its key, with the values that
// `values` gives for that key (numbers only, no references or children). The owner lives while
// the walk is in it, which is until the children have been written.
struct CKeptChildren {
  static constexpr size_t kMostValues = 4;
  LONG classId;
  LONG firstKey;
  LONG count;
  const void* owner;
  // Puts the child's values into `into`, which has room for kMostValues; returns how many.
  size_t (*values)(const void* owner, LONG key, CKeptValue* into);
};

class XWriteOnlyPass {
public:
  // Such a pass takes no references, and writes the children kept without objects.
  virtual bool WritesOnly() const = 0;
  // Named as VisitChild names children, and written in the same place of the walk.
  virtual void VisitKeptChildren(const CKeptChildren& children) = 0;
  // Numbers of the object being walked, each as VisitValue(key, &value, 0) would take it: one call
  // for a run of them.
  virtual void VisitValues(const CKeptValue* values, size_t count) = 0;

protected:
  ~XWriteOnlyPass() = default;
};

}  // namespace vlx
