#pragma once
// A walk that only writes out what it is shown (a whole project saved into a stream), as the
// objects it walks may ask of their visitor: they may then show it the children they keep without
// objects as values alone.
#include "platform/Types.h"

namespace vlx {

class XAction;

// Children their owner keeps without objects, of one class and the keys from the first on, one
// after the other: each is written as an object of the class and its key, with the values that
// `write` hands the visitor for that key (values only, no references or children). The owner
// lives while the walk is in it, which is until the children have been written.
struct CKeptChildren {
  LONG classId;
  LONG firstKey;
  LONG count;
  const void* owner;
  void (*write)(const void* owner, LONG key, XAction* visitor);
};

class XWriteOnlyPass {
public:
  // Such a pass takes no references, and writes the children kept without objects.
  virtual bool WritesOnly() const = 0;
  // Named as VisitChild names children, and written in the same place of the walk.
  virtual void VisitKeptChildren(const CKeptChildren& children) = 0;

protected:
  ~XWriteOnlyPass() = default;
};

}  // namespace vlx
