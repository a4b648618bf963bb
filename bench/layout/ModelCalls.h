#pragma once
// The least a layout through the box interfaces has to ask and tell the model, per box, with no
// arranging at all: forget the last layout, read counts, style, spacing and size, walk the
// children, place the box and give it a connector piece up to its manager and one down to its
// children. What this walk costs no layout of the model can go below.
#include <vector>

#include "ZTChart/layout/ISegment.h"
#include "layout/ContourTree.h"

inline void CallModelOnce(CContourTree& tree) {
  using nsLayout::IContour;
  IContour* root = tree.Outline().RootContour();
  std::vector<IContour*> stack{root};
  double space[9];
  while (!stack.empty()) {
    IContour* c = stack.back();
    stack.pop_back();
    c->LayoutReset();
    int regular = 0, assistants = 0, style = 0, flags = 0;
    double w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
    c->EmployeeCount(regular, assistants);
    c->EmployeeStyle(style);
    c->EmployeeSpace(space);
    c->AdjustedSize(w, h);
    if (c->IsCollapsed() || c->IsFreeForm(flags) || c->IsHiddenBox() || c->IsGroup())
      w += space[0];
    const int n = c->ContourCount();
    for (int i = n; i-- > 0;)
      stack.push_back(c->ContourAt(i));
    c->Extents(-w / 2, 0, w / 2, h);
    c->ChildExtents(-w / 2, 0, w / 2, h);
    c->Border(l, t, r, b);
    c->LayoutStyle(style);
    c->BoxBorder(1);
    c->BoxFilled(true);
    c->GroupBorder(0);
    if (c != root)
      c->NewSegment(nullptr, 0)->Segment(0, t, 0, t - space[1]);
    if (n)
      c->NewSegment(nullptr, 1)->Segment(0, b, 0, b + space[2]);
  }
}
