#pragma once
// The common controls the dialogs hold.
#include "platform/ui/Wnd.h"

class CStatic : public CWnd {
public:
  explicit CStatic(HWND widget) { Attach(widget); }
};

class CButton : public CWnd {
public:
  explicit CButton(HWND widget) { Attach(widget); }
};

class CProgressCtrl : public CWnd {
public:
  explicit CProgressCtrl(HWND widget) { Attach(widget); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // Returns the previous position.
  int SetPos(int position);
  int GetPos() const;
};
