#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnMaker.h"

namespace nsLayout {

// "One Column Left Center": the children centred under the box, the line on their right.
class COneColumnLeftCenterMaker : public COneColumnMaker {
public:
  explicit COneColumnLeftCenterMaker(IContour* box) : COneColumnMaker(box, ebsOneColumnLeftCenter) {}
  bool IsCenter() override { return true; }
  bool IsLeft() override { return true; }
  bool IsEdge() override { return false; }
  bool AlignByBox() override { return true; }
};

}  // namespace nsLayout
