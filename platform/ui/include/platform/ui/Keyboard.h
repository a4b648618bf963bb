#pragma once
// The state of the modifier keys as of the last key or mouse message, and the system's
// double-click time, as the Windows functions give them.
#include <cstdint>

#include "platform/Types.h"

// The high bit (0x8000) is set while the key (VK_SHIFT, VK_CONTROL or VK_MENU) is down.
int16_t GetKeyState(int virtualKey);
UINT GetDoubleClickTime();
