#pragma once

#include "layout/BandingMaker.h"

namespace nsLayout {

// Banding in column pairs: each pair hangs on one vertical line that drops from a bus below the
// box; the left box touches the line with its right side, the right box with its left side.
class CBandingLineMaker : public CBandingMaker {
public:
  CBandingLineMaker(IContour* box, int style);

  int ColumnsUsed() override;
  int RowGap() override { return m_pSpace->m_nRowGap; }
  void ArrangeColumns() override;

protected:
  bool ConnectCells() override;
  void ForgetColumns() override { m_aPairLines.clear(); }

private:
  ISegment* ConnectPair(int pair, CChainJoin& chain);

  int m_nPairLimit;
  std::vector<int> m_aPairLines;
};

}  // namespace nsLayout
