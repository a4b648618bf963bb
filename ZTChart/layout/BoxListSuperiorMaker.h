#pragma once

#include "layout/BoxListMaker.h"

namespace nsLayout {

// "Superior Box List": the box heads the frame of its list at the frame's full width, with a
// divider between header and list.
class CBoxListSuperiorMaker : public CBoxListMaker {
public:
  explicit CBoxListSuperiorMaker(IContour* box);

  CLayoutMaker* ArrangeStage(int stage) override;
  void PrepareBox() override;
  void ArrangeChildren() override;
  void ConnectChildren() override;
  DRect GroupRect(DRect& rect) override;
  int GroupBorder() override { return m_pAssistMaker || !m_aChildren.empty() ? 3 : 0; }
};

}  // namespace nsLayout
