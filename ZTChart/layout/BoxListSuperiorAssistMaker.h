#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/BoxListAssistMaker.h"

namespace nsLayout {

// "Assistant8": an assistant box list below its owner; when it is the owner's only such list, the
// owner box heads its frame.
class CBoxListSuperiorAssistMaker : public CBoxListAssistMaker {
public:
  explicit CBoxListSuperiorAssistMaker(IContour* box) : CBoxListAssistMaker(box, ebsAssistantSuperiorBoxList) {}

  void Init() override;
  void ArrangeAsAssistant() override;
  void ConnectChildren() override;
  void ConnectAsAssistant() override;
  DRect GroupRect(DRect& rect) override;
  int GroupBorder() override { return Parent() && Parent()->m_nListCount == 1 ? 1 : 0; }

private:
  void Divider(double y);

  int m_nMovedSpacing = 0;
};

}  // namespace nsLayout
