#pragma once
// A push button of a dialog with a drop-down part: the button sends its own command, each item of
// the drop-down sends its command to the dialog. Without items it is a plain button.
#include "platform/ui/Wnd.h"

class CDialog;

class CXCoolBtn : public CWnd {
public:
  // Binds the button of the id; the text replaces the button's when given.
  BOOL SubclassDlgItem(int id, CDialog* dialog, LPCWSTR text = nullptr, int style = 1);
  BOOL AddMenuItem(UINT commandId, LPCWSTR text, UINT flags = 0);

private:
  CDialog* m_dialog = nullptr;
};
