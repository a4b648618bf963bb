#pragma once
// One layout of a tree by the makers alone, as the chart root makes it: set-up pass, full pass,
// finish, delete.
#include "ZTChart/layout/DoLayout.h"
#include "layout/ContourTree.h"

inline void LayOutOnce(CContourTree& tree) {
  nsLayout::DeleteLayout(nsLayout::DoLayout(&tree.Outline(), false));
  nsLayout::CLayoutMaker* kept = nsLayout::DoLayout(&tree.Outline(), true);
  nsLayout::FinishLayout(kept);
  nsLayout::DeleteLayout(kept);
}
