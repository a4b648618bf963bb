#pragma once

#include "layout/MultiColumnMaker.h"

namespace nsLayout {

// "Two Column", "Four Column": the columns come in pairs around vertical spines; each box is
// joined to its spine by a short line at its side.
class CMultiColumnLineMaker : public CMultiColumnMaker {
public:
  CMultiColumnLineMaker(IContour* box, int style);
  CMultiColumnLineMaker(IContour* box, int style, int pairs) : CMultiColumnMaker(box, style, pairs) {}
  bool HoldsHeap() override { return true; }

  int ColumnsUsed() override;
  int RowGap() override { return m_pSpace->m_nRowGap; }
  void ArrangeColumns() override;
  void ConnectChildren() override;
  virtual bool IsColumnAssist() { return IsAssistant(); }

  void GetPair(int pair, std::vector<CLayoutMaker*>& left, std::vector<CLayoutMaker*>& right);

protected:
  // Connects one pair, bottom row first; answers the pair's top spine piece.
  ISegment* ConnectPair(int pair, ISegment* previous, CChainJoin& chain);

  std::vector<int> m_aPairX;
};

}  // namespace nsLayout
