#pragma once

#include "layout/LayoutMaker.h"

namespace nsLayout {

// The classic branch: the subordinates stand side by side below the box, packed by their
// outlines, joined by a stem, a bus and one drop line each; one or two rows. Demoted groups hang
// beside the branch.
class CVTreeMaker : public CLayoutMaker {
public:
  CVTreeMaker(IContour* box, int style);
  CVTreeMaker(IContour* box, int style, int rows);

  void Init() override;
  void PrepareBox() override;
  void ArrangeChildren() override;
  void ConnectChildren() override;
  void LevelItems(bool reverse, std::vector<LevelItem>& items) override;
  int ColumnCount() override { return ChildCount(); }

protected:
  void FindAnchors(int from, int to, bool reverse);
  void HangDemoted(int index, int depth, bool right);
  void PackChild(CLayoutMaker* child);
  // Where the bus attaches below the box: by style, clamped to 12 units inside the end children.
  int AttachPoint(int first, int last);
  void ConnectGroup(int from, int to, bool leftGroup, CChainJoin& join, ISegment*& lastBus);

  int m_nRows;
  int m_nFirstNormal = 0;
  int m_nNormalEnd = 0;
  int m_nExtraDrop = 0;
  // By child index, the maker a demoted group hangs from, or null; only where there are groups.
  CLayoutMaker** m_pAnchors = nullptr;
};

}  // namespace nsLayout
