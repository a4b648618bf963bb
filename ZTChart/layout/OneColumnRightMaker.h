#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnMaker.h"

namespace nsLayout {

// "One Column": the children right of the line.
class COneColumnRightMaker : public COneColumnMaker {
public:
  explicit COneColumnRightMaker(IContour* box) : COneColumnMaker(box, ebsOneColumn) {}
  bool IsCenter() override { return false; }
  bool IsLeft() override { return false; }
  bool IsEdge() override { return false; }
  bool AlignByBox() override { return true; }
};

}  // namespace nsLayout
