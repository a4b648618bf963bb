#pragma once
// The desktop's short warning sound, as a refused keystroke makes it; the Windows sound kinds are
// not told apart.
#include "platform/Types.h"

BOOL MessageBeep(UINT type = 0);
