#pragma once

#include "layout/EmptyMaker.h"

namespace nsLayout {

// A down-drill box: its subordinates are shown elsewhere; below it the place of the drill mark
// and of the drill label is kept free.
class CDrillMaker : public CEmptyMaker {
public:
  CDrillMaker(IContour* box, bool drill);
  // No maker is made below a drill box (a free-form box leaves its subordinates to its inner
  // maker).
  bool IsEmpty() override { return true; }
  void ArrangeChildren() override;
  void ExtendStemStep(int n, Work& work) override;

protected:
  bool m_bDrill;
};

}  // namespace nsLayout
