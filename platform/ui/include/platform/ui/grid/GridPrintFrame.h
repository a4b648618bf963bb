#pragma once
// The frame of a grid's printed pages: margins around the cells, and a header row in the top
// margin and a footer row in the bottom one, each of a left, a centre and a right cell drawn in
// its own style by the cell painter.
#include <array>

#include "platform/ui/grid/GridCore.h"

struct CGXPrintFrame {
  enum ECell { kLeft = 0, kCentre = 1, kRight = 2 };
  // In points (1/72 inch).
  int top = 72, left = 36, bottom = 72, right = 36;
  std::array<CGXStyle, 3> header;
  std::array<CGXStyle, 3> footer;

  // The page (in screen pixels) less the margins.
  CRect CellArea(const CRect& page) const;
};

// The pages of the grid's cells inside the frame, in print order.
std::vector<CGXRange> CalcFramedPrintPages(CGXGridCore& grid, const CGXPrintFrame& frame, const CRect& page);
// One page: its cells inside the margins, the header and footer rows in them.
void PrintFramedPage(CGXGridCore& grid, const CGXPrintFrame& frame, CDC* dc, const CRect& page, const CGXRange& range);
