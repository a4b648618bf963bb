#include "layout/TwoColumnAssistMaker.h"

#include "layout/AssistantHandOver.h"

namespace nsLayout {

void CTwoColumnAssistMaker::PrepareBox() {
  m_pParent->m_ptOut.x = m_pParent->m_ptIn.x;
  CMultiColumnLineMaker::PrepareBox();
}

void CTwoColumnAssistMaker::ArrangeAsAssistant() {
  CMultiColumnMaker::ArrangeChildren();
  PlaceBelowOwner(*this);
}

void CTwoColumnAssistMaker::ConnectChildren() {
  BorrowOwnerStem(*this, m_dOwnerBottomY, m_nOwnerKind);
  if (ChildCount() > 0)
    m_pParent->m_dBottomY = Child(ChildCount() - 1)->DptIn().y;
}

void CTwoColumnAssistMaker::ConnectAsAssistant() {
  CLayoutMaker* owner = m_pParent;
  owner->m_nKind = m_nOwnerKind;
  owner->m_dBottomY = m_dOwnerBottomY;
  owner->m_bConnectReady = true;
  m_nKind = 2;
  CMultiColumnLineMaker::ConnectChildren();
  HandChainToOwner(*this);
}

}  // namespace nsLayout
