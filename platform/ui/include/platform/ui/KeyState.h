#pragma once
// Whether a key is held now: the high bit of the answer is set while it is down. Only the
// modifier keys (VK_SHIFT, VK_CONTROL, VK_MENU) are known.
#include "platform/Types.h"

short GetKeyState(int virtualKey);
