#pragma once
// Brushes as Qt brushes in device space, and brushes painted into pixels (path gradients are
// shaded triangle by triangle from the centre, as GDI+ shades them).
#include <QBrush>
#include <QImage>
#include <QRect>

#include "platform/gdi/Brush.h"
#include "platform/gdi/Matrix.h"

class CBrushRaster {
public:
  // The brush for filling shapes given in device pixels.
  static QBrush DeviceBrush(const Gdiplus::Brush& brush, const Gdiplus::Matrix& worldToDevice);
  // The brush painted over `area` (device pixels), premultiplied ARGB, unclipped.
  static QImage Render(const Gdiplus::Brush& brush, const Gdiplus::Matrix& worldToDevice, const QRect& area);

private:
  static QImage pathGradient(const Gdiplus::Brush& brush, const Gdiplus::Matrix& worldToDevice, const QRect& area);
};
