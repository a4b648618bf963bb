#pragma once
// The highlight of the box whose edge a new connection would reach: at most one box at a time.
#include "vlx/XPtr.h"

class CZTBox;
class CZTChart;
class CZentaraView;
namespace vlx {
class XObj;
}

class CEdgeController {
public:
  // Nothing when the box is the highlighted one; else the old highlight goes first.
  void HighlightEdge(CZentaraView* view, CZTBox* box);
  void ClearEdge(CZentaraView* view);
  // The highlighted box of the view's chart; null when there is none.
  CZTBox* GetHighlightedBox(CZentaraView* view) const;

private:
  // The box's position, which outlives the chart's elements.
  XPtr<vlx::XObj> m_position;
};
