#pragma once
// The state of the modifier keys as of the last key or mouse message, and the system's
// double-click time, as the Windows functions give them.
#include <cstdint>

#include "platform/Types.h"

// The high bit (0x8000) is set while the key (VK_SHIFT, VK_CONTROL or VK_MENU) is down. The low
// bit (1) of VK_CAPITAL, VK_NUMLOCK and VK_SCROLL is set while the lock is on, as a keyboard's
// light shows it (/sys/class/leds); the display server tells no lock state, so without a local
// keyboard's lights the locks read off.
int16_t GetKeyState(int virtualKey);
UINT GetDoubleClickTime();
