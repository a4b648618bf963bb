#include "layout/BoxListAssistMaker.h"

#include "layout/AssistantHandOver.h"

namespace nsLayout {

void CBoxListAssistMaker::PrepareBox() {
  Parent()->m_ptOut.x = Parent()->m_ptIn.x;
  CBoxListMaker::PrepareBox();
}

void CBoxListAssistMaker::ArrangeAsAssistant() {
  CBoxListMaker::ArrangeChildren();
  PlaceBelowOwner(*this);
}

void CBoxListAssistMaker::ConnectChildren() {
  BorrowOwnerStem(*this, m_dOwnerBottomY, m_nOwnerKind);
  Parent()->m_dBottomY = m_rectsSub.Rect().bottom / 144.0;
}

void CBoxListAssistMaker::ConnectAsAssistant() {
  CLayoutMaker& owner = *Parent();
  owner.m_nKind = m_nOwnerKind;
  owner.m_dBottomY = m_dOwnerBottomY;
  owner.m_bConnectReady = true;
  m_nKind = 2;
  CBoxListMaker::ConnectChildren();
  HandChainToOwner(*this);
}

}  // namespace nsLayout
