#pragma once
// The numbers that what the elements keep of a chart is checked against: each is new whenever
// what it stands for may have changed, and none is ever 0.
#include "ZTChart/ZTChartApi.h"

class ZTCHART_API CChartStamps {
public:
  // Layouts nest.
  void BeginLayout() {
    if (m_layoutDepth++ == 0) renew(m_pass);
  }
  void EndLayout() { --m_layoutDepth; }
  bool InOutermostLayout() const { return m_layoutDepth == 1; }
  // New for each outermost layout, 0 outside one: what a layout reads once for all its boxes
  // holds for that layout alone.
  unsigned Pass() const { return m_layoutDepth > 0 ? m_pass : 0; }
  // What the boxes read of the project for a layout (their styles, flags, spacing, counts) they
  // keep from one layout to the next, until a change notice says it may have changed: the stamp
  // their kept answers carry; 0 outside a layout, where every answer is read afresh.
  unsigned LayoutInput() const { return m_layoutDepth > 0 ? m_input : 0; }
  // The same in and out of layouts: what an element keeps of a layout's input for the hit tests
  // after it (a connector piece's line width) stays valid while it does.
  unsigned Input() const { return m_input; }
  void InputChanged() { renew(m_input); }
  // A connector piece may have moved or changed its width: what the hit tests keep of the pieces'
  // places stays valid while this stays.
  unsigned Lines() const { return m_lines; }
  void LinesChanged() { renew(m_lines); }
  // The same for the boxes' places and sizes.
  unsigned Boxes() const { return m_boxes; }
  void BoxesChanged() { renew(m_boxes); }
  // A view marked a connector piece (selected it, edited it): a layout makes the pieces without.
  unsigned Marks() const { return m_marks; }
  void MarksChanged() { renew(m_marks); }

private:
  static void renew(unsigned& stamp) {
    if (++stamp == 0) ++stamp;
  }

  int m_layoutDepth = 0;
  unsigned m_pass = 0;
  unsigned m_input = 1;
  unsigned m_lines = 1;
  unsigned m_boxes = 1;
  unsigned m_marks = 1;
};
