#pragma once
// The cell of a profile row that shows a picture field: the person's picture over the cell's fill,
// placed as the item's image style aligns it. It is never typed into.
#include "platform/ui/grid/GridControl.h"

class CProfileCtl;

class CPrfPictureCell : public CGXControl {
public:
  static constexpr WORD kId = 12339;
  explicit CPrfPictureCell(CProfileCtl* grid);
  const char* GetControlClass() const override { return "CPrfPictureCell"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;

private:
  CProfileCtl* m_profileGrid;
};
