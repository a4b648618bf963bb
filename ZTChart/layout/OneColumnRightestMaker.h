#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnMaker.h"

namespace nsLayout {

// "One Column Edge": the line leaves at the very left edge of the box.
class COneColumnRightestMaker : public COneColumnMaker {
public:
  explicit COneColumnRightestMaker(IContour* box) : COneColumnMaker(box, ebsOneColumnEdge) {}
  bool IsCenter() override { return false; }
  bool IsLeft() override { return false; }
  bool IsEdge() override { return true; }
  bool AlignByBox() override { return true; }
};

}  // namespace nsLayout
