#pragma once

#include <vector>

#include "layout/LayoutMaker.h"

namespace nsLayout {

// Steps shared by the tree makers (multi-column and banding): the columns stand left and right of
// a trunk that drops from the box through all rows; every row hangs from a bus of its own.

// Places the columns either side of the trunk. The outlines are the caller's to merge, in the
// order its layout keeps.
class CTrunkColumns {
public:
  // A cell of a column: its row's bus, the left edge that must clear the trunk on the right side,
  // and whether its subtree goes with the last row's, which hang below the trunk's end and are
  // kept apart from the other rows'.
  struct CCell {
    CLayoutMaker* maker;
    int bus;
    int leftEdge;
    bool inLastRow;
  };
  struct CSide {
    CLayoutRects boxes;
    CLayoutRects subtrees;
  };

  // The trunk runs at the owner's in-point from its out-point down to y = bottom. The last row's
  // subtrees hang below the trunk's end: they are packed against the last row's other subtrees
  // and against the boxes placed before them, on either side.
  CTrunkColumns(CLayoutMaker& owner, int bottom);

  // Places one column, its cells sharing one centre x, against the columns placed before on its
  // side; each cell's drop from its bus joins the boxes.
  void PlaceColumn(const std::vector<CCell>& cells, bool rightSide);
  // Moves the left side's outlines off the trunk by the sibling gap; answers the distance moved
  // to the left, by which the caller moves the left side's cells.
  int ClearTrunk();
  // Shares the room beyond the gaps around the trunk between the two inner columns, whose first
  // cells are given, so that they stand about equally far from it.
  void BalanceInnerColumns(const CLayoutMaker* innerLeft, const CLayoutMaker* innerRight);

  CLayoutRects trunk;
  CSide left;
  CSide right;
  CLayoutRects lastRow;  // the last row's subtrees

private:
  CLayoutMaker& m_owner;
};

// The connectors of one row of a tree maker: its two halves hang from the row's bus at busY,
// which meets the trunk piece that comes down from topY (the bus of the row above, or for the
// first row the box's bottom point).
class CTrunkRow {
public:
  CTrunkRow(CLayoutMaker& owner, double busY, double topY, bool firstRow)
      : m_owner(owner), m_busY(busY), m_topY(topY), m_bFirstRow(firstRow) {}

  // One half (0 left, 1 right), from its outermost cell inward: every cell drops from the bus to
  // its top, and a bus piece leads to it from the next cell inward (from the trunk after the
  // innermost).
  void ConnectHalf(int side, const std::vector<CLayoutMaker*>& cells);
  // Whether this row or, with the chain below, the rows below it made a chain.
  bool Any(ISegment* below) const { return below || m_half[0].join.Any() || m_half[1].join.Any(); }
  // The row's trunk piece, conditioned on the halves' pieces nearest it and on the trunk piece
  // of the row below: toward the row's first cell, or for the first row the stem with its start
  // cap and arrow. It continues the only open chain among below's and the halves'; with more
  // than one open, all are shown instead.
  ISegment* MakeTrunk(ISegment* below, CLayoutMaker* first, double endX);

private:
  struct CHalf {
    CLayoutMaker::CChainJoin join;
    ISegment* lastBus = nullptr;
  };

  CLayoutMaker& m_owner;
  double m_busY;
  double m_topY;
  bool m_bFirstRow;
  CHalf m_half[2];
};

}  // namespace nsLayout
