#pragma once

#include "layout/LayoutMaker.h"

namespace nsLayout {

// A box whose subordinates are not laid out (collapsed, or without regular subordinates); it still
// carries its assistant group when it has one.
class CEmptyMaker : public CLayoutMaker {
public:
  CEmptyMaker(IContour* box, int assistants);
  bool IsEmpty() override { return m_bEmpty; }

private:
  bool m_bEmpty;
};

}  // namespace nsLayout
