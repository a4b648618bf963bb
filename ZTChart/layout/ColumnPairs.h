#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "layout/LayoutMaker.h"

namespace nsLayout {

// Steps shared by the line makers (multi-column and banding): the columns come in pairs, each
// pair hangs on a vertical spine that its left cells touch with their right side and its right
// cells with their left side, and a bus below the box joins the spines to the stem.

// Places the pairs side by side below the owner, packed by their outlines.
class CColumnPairs {
public:
  explicit CColumnPairs(CLayoutMaker& owner) : m_owner(owner) {}

  // Widens the reaches of a pair (how far its cells stand from the spine) so that the subtrees
  // of its last two cells, one on each side, keep the subtree gap.
  void MakeRoom(const CLayoutMaker& left, const CLayoutMaker& right, int& reachLeft, int& reachRight) const;
  // Starts the next pair; its spine runs from the bus down to y = bottom.
  void StartPair(int bottom);
  // A cell of the pair, whose outlines stand dx from the spine.
  void AddCell(CLayoutMaker* cell, int dx);
  // Places the pair beside the pairs before it and moves its cells there; answers the x of its
  // spine.
  int PlacePair();
  // Merges the pairs into the owner's subtree outline with the stem and centres them below the
  // out-point; the spines' x become relative to the out-point.
  void Centre(std::vector<int>& spines);

private:
  CLayoutMaker& m_owner;
  CLayoutRects m_boxes;     // the pairs placed so far
  CLayoutRects m_subtrees;
  CLayoutRects m_pairBox;   // the pair being placed
  CLayoutRects m_pairSub;
  std::vector<std::pair<CLayoutMaker*, int>> m_cells;
};

// The cells of one row of a pair; either may be missing.
struct CPairRow {
  CLayoutMaker* left = nullptr;
  CLayoutMaker* right = nullptr;
};

// Makes the spine piece of a pair's row toward its target cell, chained after open, between the
// target's in-point height and upper (the row above, or the bus for the top row).
using SpinePiece = std::function<ISegment*(size_t row, CLayoutMaker* target, double upper, ISegment* open)>;

// Connects one pair at spine x, bottom row first: every cell gets a line from the spine to its
// facing side, the first of the pair adding firstDirs to a free-form box's start directions;
// every row gets a spine piece, conditioned on the row's lines and on the piece below it (for the
// bottom row, below). Answers the top row's piece.
ISegment* ConnectPairRows(const std::vector<CPairRow>& rows, double x, double busY, int firstDirs, ISegment* below,
                          CLayoutMaker::CChainJoin& chain, const SpinePiece& piece);

// Joins the pairs' spines to the stem along the bus at busY.
class CPairBuses {
public:
  using ConnectPairFn = std::function<ISegment*(int pair, CLayoutMaker::CChainJoin& chain)>;

  CPairBuses(CLayoutMaker& owner, double busY) : m_owner(owner), m_busY(busY) {}

  // One pair hangs from the stem directly; of several, the pairs at or left of the out-point are
  // joined by the left bus from the outermost inward, the others by the right bus likewise.
  void Connect(const std::vector<int>& spines, const ConnectPairFn& connectPair);
  // Joins the two sides' chains for the stem: answers the only open one; with both open, both
  // are shown and none is answered.
  ISegment* JoinSides();
  // The stem from the owner's bottom point down to the bus, conditioned on the pieces nearest it.
  ISegment* MakeStem(ISegment* prev) const;
  bool Any() const { return left.Any() || right.Any(); }
  ISegment* LeftBus() const { return m_pLeftBus; }

  CLayoutMaker::CChainJoin left;
  CLayoutMaker::CChainJoin right;

private:
  void ConnectSide(const std::vector<int>& spines, int from, int to, int step, const ConnectPairFn& connectPair,
                   CLayoutMaker::CChainJoin& join, ISegment*& last);
  double SpineX(const std::vector<int>& spines, int pair) const;

  CLayoutMaker& m_owner;
  double m_busY;
  ISegment* m_pLeftBus = nullptr;  // with one pair, its top spine piece
  ISegment* m_pRightBus = nullptr;
};

}  // namespace nsLayout
