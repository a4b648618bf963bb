#pragma once
// The frame that a cell of a composite profile draws around its control, from the cell's box
// style: its lines are drawn half inside, and the control sits inside the whole frame.
#include "platform/gdi/GdiTypes.h"

class CBoxStyle;
class CDC;

class CCellFrame {
public:
  // Pixels of a border kind's lines; 0 for a kind without lines.
  static int Width(int borderStyle);
  // 0 without a style.
  static int Width(const CBoxStyle* style);
  // The room inside the frame.
  static CRect Inside(const CRect& rect, const CBoxStyle* style);
  // Draws the frame along the rectangle (nothing without a style) and answers the room inside it.
  static CRect Draw(CDC* dc, const CRect& rect, CBoxStyle* style);
};
