#pragma once
// The peers of a record: the record itself, or for a co-manager group record the records of the
// co-managers beside it.
#include "vlx/XIterator.h"

namespace vlx {

class CRecord;

class CBackBonePeer : public CStdListIterator {
public:
  explicit CBackBonePeer(CRecord& record);
};

}  // namespace vlx
