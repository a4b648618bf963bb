#pragma once

#include "layout/LayoutMaker.h"

namespace nsLayout {

// The subordinates stacked in one column beside a line that comes down from the box, each joined
// to the line by a short branch. The variants differ in side, centring and where the line leaves.
class COneColumnMaker : public CLayoutMaker {
public:
  COneColumnMaker(IContour* box, int style);

  void Init() override;
  void ArrangeChildren() override;
  void ConnectChildren() override;
  virtual int PlaceChild(CLayoutMaker* child, int y);
  virtual bool AlignByBox() { return true; }
  virtual bool IsCenter() { return false; }
  virtual bool IsLeft() { return false; }
  virtual bool IsEdge() { return false; }
  void SetUpDrill(int index) override { m_nUpDrillIndex = index; }

protected:
  // Where the column's stem starts; an assistant column starts at its owner's bottom point.
  virtual DPoint StemTop() const { return DptBottom(); }
  int m_nIndent = 0;
  int m_nUpDrillIndex = -1;
};

}  // namespace nsLayout
