#pragma once

#include "layout/OneColumnMaker.h"

namespace nsLayout {

// An assistant group in a column directly below its owner box; it pushes the owner's other
// subordinates down, and the owner's line to them passes through the column.
class COneColumnAssistMaker : public COneColumnMaker, public CAssistantGroup {
public:
  COneColumnAssistMaker(IContour* box, int style) : COneColumnMaker(box, style) {}

  void PrepareBox() override;
  void ArrangeChildren() override {}
  void ArrangeAsAssistant() override;
  void ConnectChildren() override;
  void ConnectAsAssistant() override;
  bool IsAssistant() override { return true; }
  CAssistantGroup* AsAssistantGroup() override { return this; }
  bool AlignByBox() override { return false; }

protected:
  DPoint StemTop() const override { return Parent() ? Parent()->DptBottom() : DptBottom(); }

private:
  double m_dOwnerBottomY = 0.0;
  int m_nOwnerKind = 0;
};

}  // namespace nsLayout
