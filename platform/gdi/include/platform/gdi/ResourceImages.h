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
// A cursor with the resource's hot spot; null when missing, undecodable, or the hot spot lies
// outside the picture.
HCURSOR LoadResourceCursor(HINSTANCE module, LPCWSTR name);
