#pragma once
// Bitmaps from icons and drag cursors composed of two icons: the dragged picture, ghosted, under
// the pointer, whose hot spot the cursor takes.
#include "platform/gdi/CIcon.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/GdiplusTypes.h"

// A new bitmap of the icon over the background colour, owned by the caller; false for a null icon.
bool g_fnGetBmFromIcon(HICON icon, HBITMAP& bitmap, Gdiplus::ARGB background);
// Both icons at the top-left corner; unless largeSize is non-zero each is cut to 32 x 32.
HCURSOR g_fnCreateCursor(HICON first, HICON second, int largeSize);
// The pointer placed at first - second; nothing is cut. The last argument is not used.
HCURSOR g_fnCreateCursor(HICON first, HICON second, CPoint firstPoint, CPoint secondPoint, int unused);
