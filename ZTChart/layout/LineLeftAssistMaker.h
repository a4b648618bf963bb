#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/LineAssistMaker.h"

namespace nsLayout {

// "Assistant6" on the owner's line: the assistants left of the owner.
class CLineLeftAssistMaker : public CLineAssistMaker {
public:
  explicit CLineLeftAssistMaker(IContour* box) : CLineAssistMaker(box, ebsAssistantLineLeft) {}
  bool IsLeftAt(int) override { return true; }
};

}  // namespace nsLayout
