#pragma once

#include <cstdint>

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
  void SetUpDrill(int index) override { m_nUpDrillIndex = index; }

protected:
  void FindAnchors(int from, int to, bool reverse);
  void HangDemoted(int index, int depth, bool right);
  void PackChild(CLayoutMaker* child);
  // Where the bus attaches below the box: by style, clamped to 12 units inside the end children.
  int AttachPoint(int first, int last);
  void ConnectGroup(int from, int to, bool leftGroup, CChainJoin& join, ISegment*& lastBus);

  // The regular children stand from FirstNormal to NormalEnd, demoted groups before and after.
  int FirstNormal() const { return m_pDemoted ? m_pDemoted->firstNormal : 0; }
  int NormalEnd() const { return m_pDemoted ? m_pDemoted->normalEnd : ChildCount(); }

  // Only where demoted groups stand beside regular children: the regular ones' range and, by child
  // index, the maker a group hangs from, or null.
  struct CDemoted {
    int firstNormal;
    int normalEnd;
    CLayoutMaker** anchors;
  };
  CDemoted* m_pDemoted = nullptr;
  int m_nUpDrillIndex = -1;
  int8_t m_nRows;
  bool m_bAllDemoted = false;  // every child is a demoted group: the bus drops lower
};

}  // namespace nsLayout
