#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnListMaker.h"

namespace nsLayout {

// "Left List": a plain list left of the line, the box's fields on the right.
class COneColumnLeftListMaker : public COneColumnListMaker {
public:
  explicit COneColumnLeftListMaker(IContour* box) : COneColumnListMaker(box, ebsLeftList) {}
  bool IsLeft() override { return true; }
  bool FieldsAreRight() override { return true; }
};

}  // namespace nsLayout
