#pragma once

#include <memory>

#include "ZTChart/layout/DoLayout.h"
#include "ZTChart/layout/PackedTree.h"
#include "layout/ContourTree.h"

// Lays a contour tree out as the chart root does: the set-up pass, then the full pass whose tree
// is kept, finished and deleted.
struct CMakerDeleter {
  void operator()(nsLayout::CLayoutMaker* m) const { nsLayout::DeleteLayout(m); }
};
using MakerTree = std::unique_ptr<nsLayout::CLayoutMaker, CMakerDeleter>;

inline MakerTree LayOut(CContourTree& tree) {
  nsLayout::DeleteLayout(nsLayout::DoLayout(&tree.Outline(), false));
  MakerTree kept(nsLayout::DoLayout(&tree.Outline(), true));
  nsLayout::FinishLayout(kept.get());
  return kept;
}

// The same through a packed copy of the tree, as the chart lays its boxes out; the copy may be
// kept from an earlier layout, whose passes it then tells again where it can. True when the full
// pass was told again.
inline bool LayOutPacked(nsLayout::CPackedTree& packed) {
  if (!packed.ReplaySetup()) {
    packed.BeginPass(true);
    nsLayout::DeleteLayout(nsLayout::DoLayout(&packed, false));
    packed.TakeBack();
  }
  packed.BeginPass();
  const bool replayed = packed.ReplayPass();
  MakerTree kept(replayed ? nullptr : nsLayout::DoLayout(&packed, true));
  packed.TakeBack();
  nsLayout::FinishLayout(kept.get());
  return replayed;
}

inline double CentreX(const CTestContour& c) { return (c.extents.l + c.extents.r) / 2; }
