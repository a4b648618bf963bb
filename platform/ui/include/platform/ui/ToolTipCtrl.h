#pragma once
// Tips over a dialog's controls: the text of a control shows while the pointer rests on it, as
// long as the tips are active.
#include <map>

#include "platform/CString.h"
#include "platform/ui/Messages.h"

class CWnd;

class CToolTipCtrl {
public:
  // The window whose controls get tips; false without one.
  BOOL Create(CWnd* parent);
  BOOL AddTool(CWnd* control, LPCWSTR text);
  void Activate(BOOL active);
  // The tip a control shows now; empty when none (or while the tips are not active).
  static CString GetShownTip(CWnd* control);

private:
  CWnd* m_pParent = nullptr;
  bool m_bActive = false;
  std::map<HWND, CString> m_tools;
};
