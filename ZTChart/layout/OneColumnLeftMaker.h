#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnMaker.h"

namespace nsLayout {

// "One Column Left": the children left of the line.
class COneColumnLeftMaker : public COneColumnMaker {
public:
  explicit COneColumnLeftMaker(IContour* box) : COneColumnMaker(box, ebsOneColumnLeft) {}
  bool IsCenter() override { return false; }
  bool IsLeft() override { return true; }
  bool IsEdge() override { return false; }
  bool AlignByBox() override { return true; }
};

}  // namespace nsLayout
