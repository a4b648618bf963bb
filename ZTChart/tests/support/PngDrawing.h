#pragma once
// A drawing as it comes back from a PNG: drawn in inches at 96 dpi on white, written as PNG and
// read again.
#include <QBuffer>
#include <QImage>
#include <functional>

#include "platform/gdi/Graphics.h"
#include "platform/gdi/PainterDevice.h"

inline QImage PngOf(int width, int height, const std::function<void(Gdiplus::Graphics&)>& draw) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    draw(g);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  QImage back;
  back.loadFromData(bytes, "PNG");
  return back;
}
