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
  BorrowOwnerStem(*this, m_dptOwnerBottom, m_nOwnerKind);
  CLayoutMaker* owner = m_pParent;
  if (ChildCount() > 0)
    owner->m_dptBottom.y = Child(ChildCount() - 1)->m_dptIn.y;
}

void COneColumnAssistMaker::ConnectAsAssistant() {
  CLayoutMaker* owner = m_pParent;
  owner->m_nKind = m_nOwnerKind;
  owner->m_dptBottom = m_dptOwnerBottom;
  owner->m_bConnectReady = true;
  m_nKind = 2;
  COneColumnMaker::ConnectChildren();
  HandChainToOwner(*this);
}

}  // namespace nsLayout
