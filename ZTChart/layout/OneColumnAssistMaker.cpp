#include "layout/OneColumnAssistMaker.h"

#include "layout/AssistantHandOver.h"

namespace nsLayout {

void COneColumnAssistMaker::PrepareBox() {
  Parent()->m_ptOut.x = Parent()->m_ptIn.x;
  COneColumnMaker::PrepareBox();
}

void COneColumnAssistMaker::ArrangeAsAssistant() {
  COneColumnMaker::ArrangeChildren();
  PlaceBelowOwner(*this);
}

void COneColumnAssistMaker::ConnectChildren() {
  BorrowOwnerStem(*this, m_dOwnerBottomY, m_nOwnerKind);
  CLayoutMaker* owner = Parent();
  if (ChildCount() > 0)
    owner->m_dBottomY = Child(ChildCount() - 1)->DptIn().y;
}

void COneColumnAssistMaker::ConnectAsAssistant() {
  CLayoutMaker* owner = Parent();
  owner->m_nKind = m_nOwnerKind;
  owner->m_dBottomY = m_dOwnerBottomY;
  owner->m_bConnectReady = true;
  m_nKind = 2;
  COneColumnMaker::ConnectChildren();
  HandChainToOwner(*this);
}

}  // namespace nsLayout
