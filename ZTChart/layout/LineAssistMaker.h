#pragma once

#include "layout/LayoutMaker.h"

namespace nsLayout {

// An assistant group on the owner's own line: the assistants stand beside the owner's box, each
// joined to its inner neighbour by a horizontal connector.
class CLineAssistMaker : public CLayoutMaker, public CAssistantGroup {
public:
  CLineAssistMaker(IContour* box, int style) : CLayoutMaker(box, style) {}

  bool IsAssistant() override { return true; }
  CAssistantGroup* AsAssistantGroup() override { return this; }
  void ArrangeChildren() override;
  void ArrangeAsAssistant() override;
  void ConnectChildren() override;
  void ConnectAsAssistant() override;
  void OwnerAlignTop(int n, Work& work) override;
  void OwnerAlignBottom(int n, Work& work) override;
  void OwnerStemExtended(int n, int dy, Work& work) override;
  void OwnerStem(int& left, int& right) const override {
    left = m_nOwnerStemLeft;
    right = m_nOwnerStemRight;
  }
  // Whether the assistant at this index stands left of the owner.
  virtual bool IsLeftAt(int index) = 0;

private:
  int LeftCount();
  void PlaceAssistant(CLayoutMaker* a, bool left, CLayoutRects& subs);
  void ChainAssistant(CLayoutMaker* a, CLayoutMaker* inner, bool left, CChainJoin& join);

  // How far the owner's stem reaches left of its inner point and right of its outgoing one, to
  // take the subordinates of the assistants beside it.
  int m_nOwnerStemLeft = 0;
  int m_nOwnerStemRight = 0;
};

}  // namespace nsLayout
