#pragma once
// Cursors shown on windows: the system's shapes and resource cursors with their hot spot. A
// cursor set while a window handles WM_SETCURSOR is the one shown over that window.
#include "platform/ResModule.h"
#include "platform/gdi/CIcon.h"

inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512), IDC_IBEAM = MAKEINTRESOURCEW(32513),
                     IDC_WAIT = MAKEINTRESOURCEW(32514), IDC_CROSS = MAKEINTRESOURCEW(32515),
                     IDC_UPARROW = MAKEINTRESOURCEW(32516), IDC_SIZENWSE = MAKEINTRESOURCEW(32642),
                     IDC_SIZENESW = MAKEINTRESOURCEW(32643), IDC_SIZEWE = MAKEINTRESOURCEW(32644),
                     IDC_SIZENS = MAKEINTRESOURCEW(32645), IDC_SIZEALL = MAKEINTRESOURCEW(32646),
                     IDC_NO = MAKEINTRESOURCEW(32648), IDC_HAND = MAKEINTRESOURCEW(32649),
                     IDC_APPSTARTING = MAKEINTRESOURCEW(32650), IDC_HELP = MAKEINTRESOURCEW(32651);

// Without a module, an IDC_* name gives the system's cursor (kept by the system, never destroyed)
// and any other name is looked up along the resource chain; null when it is not found.
HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name);
// Shows the cursor over the window that the mouse is over (null: the arrow); the previous one
// comes back.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Where the mouse is, in screen pixels, as of the latest mouse message.
BOOL GetCursorPos(POINT* point);

// The wait cursor over the whole application while it lives.
class CWaitCursor {
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
