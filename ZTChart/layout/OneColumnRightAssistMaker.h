#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnAssistMaker.h"

namespace nsLayout {

// "Assistant1": the assistants in a column right of the owner's line.
class COneColumnRightAssistMaker : public COneColumnAssistMaker {
public:
  explicit COneColumnRightAssistMaker(IContour* box) : COneColumnAssistMaker(box, ebsAssistantColumnRight) {}
  bool IsLeft() override { return false; }
  int AssistSide() override { return 2; }
};

}  // namespace nsLayout
