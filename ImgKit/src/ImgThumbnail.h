#pragma once
// A bitmap of a given size showing a thumbnail of a picture at a place in it.
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/Image.h"

namespace imgkit {

// Null when the thumbnail or the bitmap cannot be made. The background fills the bitmap first
// when one is given.
CBitmap* ThumbnailBitmap(Gdiplus::Image* picture, int width, int height, const CRect& place, const COLORREF* background);

}  // namespace imgkit
