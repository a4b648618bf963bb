#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnMaker.h"

namespace nsLayout {

// "One Column Edge Left": the line leaves at the very right edge of the box.
class COneColumnLeftestMaker : public COneColumnMaker {
public:
  explicit COneColumnLeftestMaker(IContour* box) : COneColumnMaker(box, ebsOneColumnEdgeLeft) {}
  bool IsCenter() override { return false; }
  bool IsLeft() override { return true; }
  bool IsEdge() override { return true; }
  bool AlignByBox() override { return true; }
};

}  // namespace nsLayout
