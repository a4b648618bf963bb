#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/MultiColumnLineMaker.h"

namespace nsLayout {

// "Assistant3": an assistant group in one pair of columns directly under its owner box; it pushes
// the owner's subordinates down.
class CTwoColumnAssistMaker : public CMultiColumnLineMaker, public CAssistantGroup {
public:
  explicit CTwoColumnAssistMaker(IContour* box) : CMultiColumnLineMaker(box, ebsAssistantTwoColumn, 1) {}

  void PrepareBox() override;
  void ArrangeChildren() override {}
  void ArrangeAsAssistant() override;
  void ConnectChildren() override;
  void ConnectAsAssistant() override;
  bool IsAssistant() override { return true; }
  CAssistantGroup* AsAssistantGroup() override { return this; }

private:
  double m_dOwnerBottomY = 0.0;
  int m_nOwnerKind = 0;
};

}  // namespace nsLayout
