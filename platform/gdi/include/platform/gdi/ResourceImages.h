#pragma once
// Pictures among a module's binary resources: bitmaps (RT_BITMAP) and icons (RT_ICON) as PNG
// bytes, cursors (RT_CURSOR) as PNG bytes with their hot spot. Without a module they are looked
// up along the resource chain, a localised module first.
#include <QImage>

#include "platform/ResModule.h"
#include "platform/gdi/CIcon.h"

struct CURSORRESOURCE {
  WORD xHotspot;
  WORD yHotspot;
  const BYTE* png;
  DWORD size;
};

// The binary-resource entry of a cursor.
inline ResData CursorResource(UINT id, const CURSORRESOURCE& cursor) {
  return ResData{1, nullptr, id, nullptr, reinterpret_cast<const BYTE*>(&cursor), DWORD(sizeof(CURSORRESOURCE))};
}

// The decoded picture of a bitmap or icon resource; false when it is missing or does not decode.
bool LoadResourceImage(HINSTANCE module, LPCWSTR name, LPCWSTR type, QImage& image);
// An icon whose mask is the picture's transparent part; null when missing or undecodable.
HICON LoadIcon(HINSTANCE module, LPCWSTR name);

// The kinds of picture LoadImage is asked for, and its flags.
constexpr UINT IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0, LR_DEFAULTSIZE = 0x40;
// The size of an icon on this desktop, in pixels each way.
constexpr int kSystemIconSize = 32;
// An icon resource of the module as an icon of cx x cy pixels. A side given as 0 is the
// picture's own, or the desktop's icon size with LR_DEFAULTSIZE. An icon resource may hold several
// PNG pictures one after the other, as an icon file holds its sizes: the first is the icon's own,
// and one of the asked size is taken as it is drawn, else the first is scaled. Null for any other
// kind of picture and for a missing or undecodable resource.
HICON LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
// A cursor with the resource's hot spot; null when missing, undecodable, or the hot spot lies
// outside the picture.
HCURSOR LoadResourceCursor(HINSTANCE module, LPCWSTR name);
