#pragma once

#include "layout/OneColumnMaker.h"

namespace nsLayout {

// The subordinates stacked in one column inside a common frame (the box's group border), drawn
// filled and without borders of their own.
class CBoxListMaker : public COneColumnMaker {
public:
  CBoxListMaker(IContour* box, int style) : COneColumnMaker(box, style) {}

  bool SetupBox() override;
  void PrepareBox() override;
  int PlaceChild(CLayoutMaker* child, int y) override;
  void ArrangeChildren() override;
  void ConnectChildren() override;
  void PlaceOwn(int orientation, int height) override;
  DRect GroupRect(DRect& rect) override;
  int GroupBorder() override { return m_aChildren.empty() ? 0 : 2; }
  bool ChildBoxBorder() override { return false; }
  bool ChildBoxFilled() override { return true; }
  bool AlignByBox() override { return false; }
  bool IsCenter() override { return true; }

protected:
  // Widens a box to the width of the union rectangle so that it heads the frame below it; a box
  // that gets lower lifts everything below it.
  static void WidenHeader(CLayoutMaker& m, const LRect& unionRect);
  static LRect Union(const LRect& a, const LRect& b);
  void ConnectFreeFormChildren();

  int m_nFrameHeight = 0;  // the frame's width lives in m_nIndent
  int m_nFrameOffset = 0;
  int m_nSavedBottomSpacing = 0;
};

}  // namespace nsLayout
