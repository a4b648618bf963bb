#pragma once
// What goes with a position when it is deleted or copied with its branch: the position, the
// persons it shows, the drawings attached to it, the sub-charts below it and, where asked, the
// boxes of its branch.
#include "vlx/XIterator.h"

class XChPosition;

// Told of every position collected, so that the persons they show can be dealt with afterwards.
class IPersonToDeleteList {
public:
  virtual void Add(XChPosition* position) = 0;

protected:
  ~IPersonToDeleteList() = default;
};

// With recurse (or for a collapsed position) the whole branch below the position is collected; a
// sub-chart below a position is collected in its place and not walked.
void AddBoxesOnDelete(XChPosition* position, CXObjList& positions, CXObjList& subCharts, IPersonToDeleteList* persons,
                      CXObjList& attached, bool recurse);
