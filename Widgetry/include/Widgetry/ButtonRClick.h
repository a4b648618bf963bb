#pragma once
// A push button that tells its parent of right clicks.
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"

// Sent to the parent of a CButtonRClick after a right click: the button as wParam, the click in
// its client pixels as lParam (x low, y high).
constexpr UINT WM_BUTTON_RCLICK = 0x8D2;

class CButtonRClick : public CButton {
public:
  explicit CButtonRClick(HWND widget = nullptr) : CButton(widget) { ForwardMouseMessages(); }

protected:
  void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
