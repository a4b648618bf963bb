#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnAssistMaker.h"

namespace nsLayout {

// "Assistant2": the assistants in a column left of the owner's line.
class COneColumnLeftAssistMaker : public COneColumnAssistMaker {
public:
  explicit COneColumnLeftAssistMaker(IContour* box) : COneColumnAssistMaker(box, ebsAssistantColumnLeft) {}
  bool IsLeft() override { return true; }
  int AssistSide() override { return 4; }
};

}  // namespace nsLayout
