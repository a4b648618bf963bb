#pragma once
// The in-place control of the profile grid's editable cells: the text is drawn as the profile will
// show it, in the item's own style, and edited on several lines, Alt+Enter starting a new one.
#include "platform/ui/grid/GridControl.h"

class CProfileGrid;

class CProfileCellControl : public CGXEditControl {
public:
  static constexpr UINT kId = 5437;

  explicit CProfileCellControl(CProfileGrid* grid);
  const char* GetControlClass() const override { return "CProfileCellControl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  // The line breaks are "\r\n" in the cell and plain ones in the editor.
  void SetEditText(HWND editor, const CString& text) override;
  CString GetEditText(HWND editor) const override;

private:
  CProfileGrid* m_grid;
};
