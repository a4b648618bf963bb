#pragma once
// The plus/minus cell of an editable profile's rows: a box with a minus for expanded child rows,
// a plus for collapsed ones, nothing for a row without children. The cell's value is the state.
#include "platform/ui/grid/GridControl.h"

class CXPmCtl : public CGXControl {
public:
  static constexpr WORD kControlId = 12085;
  // Where the box stands in the cell.
  enum EAlign : int { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kCentre = 4 };

  explicit CXPmCtl(CGXGridCore* grid) : CGXControl(grid) {}
  static WORD s_getPmCtlID() { return kControlId; }
  const char* GetControlClass() const override { return "CXPmCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  void setAlign(int align) { m_align = align; }
  // The 9 by 9 box for a cell; empty when the cell is too small for one.
  CRect boxRect(const CRect& cell) const;

private:
  int m_align = kCentre;
};
