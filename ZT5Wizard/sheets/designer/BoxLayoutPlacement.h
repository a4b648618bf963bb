#pragma once
// Where the Box Layout page puts its windows: the field list left of the drag bar, the canvas
// right of it, the buttons kept at their distances from the page's right and bottom edges.
#include <array>

#include "platform/Types.h"
#include "platform/ui/Wnd.h"

class CDragBar;

namespace designer {

class CBoxLayoutPlacement {
public:
  // The windows as the page's template put them; the last button is the leftmost one, whose left
  // edge the bar may not pass.
  CBoxLayoutPlacement(CWnd& page, CDragBar& bar, CWnd& list, CWnd& canvas, const std::array<CWnd*, 3>& buttons);

  // The page got a new size: buttons, bar, canvas and list follow it.
  void Place(int cx, int cy);
  // The bar has been moved: the list and the canvas fill the space beside it.
  void PlaceAroundBar();
  // The bar to the x given, kept within its limits.
  void MoveBarTo(int x);
  int BarX() const;

private:
  static CRect PlaceOf(const CWnd& window);
  int ClampedBarX(int x, int cx) const;

  CWnd& m_page;
  CDragBar& m_bar;
  CWnd& m_list;
  CWnd& m_canvas;
  std::array<CWnd*, 3> m_buttons;
  // Each button's distance of its top left corner from the page's right and bottom edges.
  std::array<CSize, 3> m_buttonDistances;
  int m_listBottom, m_canvasRight, m_canvasBottom, m_barBottom;
  int m_listGap, m_canvasGap;
  int m_minBarX, m_minRightDistance;
};

}  // namespace designer
