#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/LineAssistMaker.h"

namespace nsLayout {

// "Assistant5" on the owner's line: the assistants right of the owner.
class CLineRightAssistMaker : public CLineAssistMaker {
public:
  explicit CLineRightAssistMaker(IContour* box) : CLineAssistMaker(box, ebsAssistantLineRight) {}
  bool IsLeftAt(int) override { return false; }
};

}  // namespace nsLayout
