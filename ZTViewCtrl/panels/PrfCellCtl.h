#pragma once
// The text cell of a profile row: the kit's edit cell, its text placed between the item's icons.
#include "platform/ui/grid/GridControl.h"

class CProfileCtl;

class CPrfCellCtl : public CGXEditControl {
public:
  static constexpr WORD kId = 12119;
  explicit CPrfCellCtl(CProfileCtl* grid);
  const char* GetControlClass() const override { return "CPrfCellCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;

private:
  CProfileCtl* m_profileGrid;
};
