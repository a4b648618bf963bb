#include "layout/OneColumnAssistMaker.h"

#include "layout/AssistantHandOver.h"

namespace nsLayout {

void COneColumnAssistMaker::PrepareBox() {
  m_pParent->m_ptOut.x = m_pParent->m_ptIn.x;
  COneColumnMaker::PrepareBox();
}

void COneColumnAssistMaker::ArrangeAsAssistant() {
  COneColumnMaker::ArrangeChildren();
  PlaceBelowOwner(*this);
}

void COneColumnAssistMaker::ConnectChildren() {
  BorrowOwnerStem(*this, m_dOwnerBottomY, m_nOwnerKind);
  CLayoutMaker* owner = m_pParent;
  if (ChildCount() > 0)
    owner->m_dBottomY = Child(ChildCount() - 1)->DptIn().y;
}

void COneColumnAssistMaker::ConnectAsAssistant() {
  CLayoutMaker* owner = m_pParent;
  owner->m_nKind = m_nOwnerKind;
  owner->m_dBottomY = m_dOwnerBottomY;
  owner->m_bConnectReady = true;
  m_nKind = 2;
  COneColumnMaker::ConnectChildren();
  HandChainToOwner(*this);
}

}  // namespace nsLayout
