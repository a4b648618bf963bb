#pragma once
// An icon or a cursor: an AND mask (white where the background shows through) and a colour
// picture combined into it by XOR, with a hot spot. A monochrome icon has no colour picture; its
// mask is twice as tall and holds the XOR plane in its lower half. There is no window system in
// this layer: a cursor is such a picture, which the user-interface layer hands to the desktop.
#include <QImage>

#include "platform/gdi/CBitmap.h"

struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};

class CIcon {
public:
  // Copies the bitmaps of `info`.
  explicit CIcon(const ICONINFO& info);
  bool IsIcon() const { return m_icon; }
  POINT HotSpot() const { return m_hotSpot; }
  const QImage& Mask() const { return m_mask; }
  // Null for a monochrome icon.
  const QImage& Color() const { return m_color; }
  // What the icon shows over a transparent background, at the mask's width and the icon's height.
  // Where mask and colour are both set the background would be inverted; a picture cannot show
  // that, so the colour is shown there.
  QImage Picture() const;

private:
  bool m_icon;
  POINT m_hotSpot;
  QImage m_mask, m_color;
};

using HICON = CIcon*;
using HCURSOR = CIcon*;

// A new icon or cursor from copies of the bitmaps; null without a mask bitmap.
HICON CreateIconIndirect(const ICONINFO* info);
// Fills `info` with the hot spot and new copies of the bitmaps, which the caller deletes.
bool GetIconInfo(HICON icon, ICONINFO* info);
// An icon (or a cursor with that hot spot) whose AND mask is white where the picture is
// transparent and whose colour plane is the rest of the picture.
HICON CreateIconFromPicture(const QImage& picture, bool icon = true, DWORD xHotspot = 0, DWORD yHotspot = 0);
bool DestroyIcon(HICON icon);
bool DestroyCursor(HCURSOR cursor);
