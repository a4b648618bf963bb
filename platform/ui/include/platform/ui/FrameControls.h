#pragma once
// The classic look of the desktop's control parts, drawn on a device context: the scroll-bar arrow
// buttons and the dotted focus rectangle.
#include "platform/Types.h"
#include "platform/gdi/GdiGeometry.h"

class CDC;
using HDC = CDC*;

constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200;

// A raised button face with an arrow (a sunken one, the arrow a pixel lower and to the right, when
// pushed; the arrow engraved when inactive). FALSE for any type but DFC_SCROLL and its arrows up
// and down.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
// A dotted rectangle just inside the rectangle.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
