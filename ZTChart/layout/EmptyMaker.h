#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/LayoutMaker.h"

namespace nsLayout {

// A box whose subordinates are not laid out (collapsed, or without regular subordinates); it still
// carries its assistant group when it has one.
class CEmptyMaker : public CLayoutMaker {
public:
  explicit CEmptyMaker(IContour* box) : CLayoutMaker(box, ebsDefault) {}
  // Without an assistant group there is nothing below the box at all; the box is asked when the
  // maker is built, once.
  bool IsEmpty() override;
};

}  // namespace nsLayout
