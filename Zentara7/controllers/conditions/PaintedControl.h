#pragma once
// A dialog's static control that the program paints itself, in the control's paint event, onto
// a device over a picture of the control's size.
#include "platform/ui/Wnd.h"

class CDC;
struct RECT;

class CPaintedControl : public CWnd {
public:
  // Paints into the dialog's control of the id.
  BOOL SubclassDlgItem(UINT id, CWnd* dialog);
  // The control's picture for the rectangle.
  virtual void DrawItem(CDC* dc, const RECT& rect) = 0;
};
