#pragma once
// The classic look of the desktop's control parts, drawn on a device context: the scroll-bar arrow
// buttons and the dotted focus rectangle.
#include "platform/Types.h"
#include "platform/gdi/GdiGeometry.h"

class CDC;
using HDC = CDC*;
class CIcon;
using HICON = CIcon*;

constexpr UINT DFC_SCROLL = 3, DFC_BUTTON = 4;
constexpr UINT DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_BUTTONPUSH = 0x10, DFCS_INACTIVE = 0x100,
               DFCS_PUSHED = 0x200;
// A flat face; a pushed face is drawn flat anyway.
constexpr UINT DFCS_FLAT = 0x4000;
constexpr UINT DI_NORMAL = 0x3;

// A raised button face with an arrow (a sunken one, the arrow a pixel lower and to the right, when
// pushed; the arrow engraved when inactive), or for DFC_BUTTON with DFCS_BUTTONPUSH a plain push
// button face. FALSE for any other type or part.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
// The icon's picture at cx x cy pixels (0: its own size) with its top left corner at (x, y); its
// transparent part leaves what is below. FALSE without a context or an icon.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, void* brush, UINT flags);
class QImage;
// A picture drawn pixel by pixel in logical units, so that it lands wherever the context draws
// (screen, metafile or paper); pixels less than half opaque are left out.
void DrawPicturePixels(HDC dc, int x, int y, const QImage& picture);
// A dotted rectangle just inside the rectangle.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
