#pragma once
// A walk that only writes out what it is shown (a whole project saved into a stream), as the
// objects it walks may ask of their visitor: they may then show it the children they keep without
// objects as values alone.
#include "platform/Types.h"

namespace vlx {

class XAction;

// A child its owner keeps without an object: written as an object of the class and key, with the
// values that `write` hands the visitor (values only, no references or children). The owner
// lives while the walk is in it, which is until the child has been written.
struct CKeptChild {
  LONG classId;
  LONG key;
  const void* owner;
  void (*write)(const void* owner, LONG key, XAction* visitor);
};

class XWriteOnlyPass {
public:
  // Such a pass takes no references, and writes the children kept without objects.
  virtual bool WritesOnly() const = 0;
  // Named as VisitChild names a child, and written in the same place of the walk.
  virtual void VisitKeptChild(const CKeptChild& child) = 0;

protected:
  ~XWriteOnlyPass() = default;
};

}  // namespace vlx
