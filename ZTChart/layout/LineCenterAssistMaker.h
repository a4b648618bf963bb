#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/LineAssistMaker.h"

namespace nsLayout {

// "Assistant7" on the owner's line: the first half of the assistants left of the owner, the rest right.
class CLineCenterAssistMaker : public CLineAssistMaker {
public:
  explicit CLineCenterAssistMaker(IContour* box) : CLineAssistMaker(box, ebsAssistantLineCenter) {}
  bool IsLeftAt(int index) override { return index < (ChildCount() + 1) / 2; }
};

}  // namespace nsLayout
