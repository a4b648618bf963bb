#pragma once
// Bringing a window of this program in front of the desktop's other windows.
#include "platform/ui/Messages.h"

// The window's top-level window is raised above the others and takes the focus; FALSE for no
// window.
BOOL SetForegroundWindow(HWND window);
