#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/BoxListMaker.h"

namespace nsLayout {

// An assistant group as a box list directly below its owner, before the owner's regular
// subordinates.
class CBoxListAssistMaker : public CBoxListMaker, public CAssistantGroup {
public:
  explicit CBoxListAssistMaker(IContour* box, int style = ebsAssistantBoxList) : CBoxListMaker(box, style) {}

  void PrepareBox() override;
  void ArrangeChildren() override {}
  void ArrangeAsAssistant() override;
  void ConnectChildren() override;
  void ConnectAsAssistant() override;
  bool IsAssistant() override { return true; }
  CAssistantGroup* AsAssistantGroup() override { return this; }

protected:
  double m_dOwnerBottomY = 0.0;
  int m_nOwnerKind = 0;
};

}  // namespace nsLayout
