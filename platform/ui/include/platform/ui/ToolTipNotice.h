#pragma once
// A toolbar asks its owner for a button's tip (WM_NOTIFY, hdr.idFrom: the command) before the
// tip shows; the owner may replace the text, which is not cut to any length. A dialog whose
// tooltip notices are on is asked the same for its controls (hdr.idFrom: the control's id).
#include "platform/CString.h"
#include "platform/ui/Messages.h"

constexpr UINT TTN_NEEDTEXTW = 0u - 530u;

struct TOOLTIPTEXTW {
  NMHDR hdr;
  CString lpszText;
};

class CWnd;

// From now on the window's child controls (those it has now) ask it for their tips; a control
// for which it gives no text shows none.
void EnableToolTipNotices(CWnd* window);
