#pragma once
// The chart (branch layout) styles as an owner-drawn menu: a grid of 32 x 32 style pictures under
// section headers, one command per style. The helper measures and draws each item from its
// command: from the first branch-style command the 22 branch styles, from the first assistant
// command the 8 assistant styles, from the first special command the co-manager entry, the
// advanced styles, the four headers, a spacer, an empty item and a filler.
#include "Widgetry/ChartStyleHelper.h"

class CDC;
class CRect;

class CChrtStPopup {
public:
  // The style's picture at the rectangle's top-left corner, 16 x 16 when small, else 32 x 32; a
  // style without one draws nothing. True.
  static bool drawChrtStyle(CDC* dc, int style, const CRect& rect, bool small);
};
