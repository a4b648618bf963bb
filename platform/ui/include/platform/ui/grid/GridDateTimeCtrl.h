#pragma once
// A date cell: edited in a date field with a drop-down calendar. The cell holds the date as text;
// the control reads that text with the kit's date parser and gives the edited date back in the
// short ISO form, which the parser reads again.
#include "platform/ui/grid/GridControl.h"

enum : WORD { GX_IDS_CTRL_DATETIME = 52543 };

class CGXDateTimeCtrl : public CGXEditControl {
public:
  CGXDateTimeCtrl(CGXGridCore* grid, UINT id) : CGXEditControl(grid, id) {}
  const char* GetControlClass() const override { return "CGXDateTimeCtrl"; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  void SetEditText(HWND editor, const CString& text) override;
  CString GetEditText(HWND editor) const override;

  // A date, or a date and time, in the ISO form or the desktop locale's short or long form, as
  // an OLE date; false for a text that is none.
  static bool ParseDateTime(const CString& text, double& date);
};
