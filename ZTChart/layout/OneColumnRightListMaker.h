#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnListMaker.h"

namespace nsLayout {

// "List": a plain list right of the line, the box's fields on the left.
class COneColumnRightListMaker : public COneColumnListMaker {
public:
  explicit COneColumnRightListMaker(IContour* box) : COneColumnListMaker(box, ebsList) {}
  bool IsLeft() override { return false; }
  bool FieldsAreLeft() override { return true; }
};

}  // namespace nsLayout
