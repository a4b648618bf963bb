#pragma once
// The records one level below a record, read from its first box: assistants first, then the
// children, group members in their place, co-managers left out.
#include "vlx/XIterator.h"

namespace vlx {

class CRecord;

class CBackBoneDown : public CStdListIterator {
public:
  explicit CBackBoneDown(CRecord& record);
};

}  // namespace vlx
