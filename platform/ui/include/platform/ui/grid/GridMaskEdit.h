#pragma once
// A cell edited through an input mask (the mask language of Qt's line edits, as "(999) 999-9999"):
// the editor shows the mask's fixed characters and takes only what each place allows. Without a
// mask it edits as the plain edit control does.
#include "platform/ui/grid/GridControl.h"

enum : WORD { GX_IDS_CTRL_MASKEDIT = 52535 };

class CGXMaskControl : public CGXEditControl {
public:
  CGXMaskControl(CGXGridCore* grid, UINT id, const CString& mask = CString())
      : CGXEditControl(grid, id), m_mask(mask) {}
  const char* GetControlClass() const override { return "CGXMaskControl"; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  const CString& GetMask() const { return m_mask; }

private:
  CString m_mask;
};
