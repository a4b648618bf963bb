#pragma once
// The picture cell of an editable profile: the grid's cell, then the row's picture in a square at
// its left. Space on the cell asks the profile's grid to edit the picture.
#include "platform/ui/grid/GridControl.h"

class CXPhotoCtl : public CGXControl {
public:
  static constexpr WORD kControlId = 12092;

  explicit CXPhotoCtl(CGXGridCore* grid) : CGXControl(grid) {}
  const char* GetControlClass() const override { return "CXPhotoCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
};
