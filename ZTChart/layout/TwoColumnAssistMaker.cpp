#include "layout/TwoColumnAssistMaker.h"

#include "layout/AssistantHandOver.h"

namespace nsLayout {

void CTwoColumnAssistMaker::PrepareBox() {
  Parent()->m_ptOut.x = Parent()->m_ptIn.x;
  CMultiColumnLineMaker::PrepareBox();
}

void CTwoColumnAssistMaker::ArrangeAsAssistant() {
  CMultiColumnMaker::ArrangeChildren();
  PlaceBelowOwner(*this);
}

void CTwoColumnAssistMaker::ConnectChildren() {
  BorrowOwnerStem(*this, m_dOwnerBottomY, m_nOwnerKind);
  if (ChildCount() > 0)
    Parent()->m_dBottomY = Child(ChildCount() - 1)->DptIn().y;
}

void CTwoColumnAssistMaker::ConnectAsAssistant() {
  CLayoutMaker* owner = Parent();
  owner->m_nKind = m_nOwnerKind;
  owner->m_dBottomY = m_dOwnerBottomY;
  owner->m_bConnectReady = true;
  m_nKind = 2;
  CMultiColumnLineMaker::ConnectChildren();
  HandChainToOwner(*this);
}

}  // namespace nsLayout
