#include "ImgPlaceholders.h"

#include <QImage>
#include <QPainter>

namespace imgkit {

// 32 by 32 pixels at 96 dpi: a grey frame with an hourglass, or with a red cross.
std::unique_ptr<Gdiplus::Bitmap> MakePlaceholder(bool failed) {
  QImage pixels(32, 32, QImage::Format_ARGB32);
  pixels.setDotsPerMeterX(3780);
  pixels.setDotsPerMeterY(3780);
  pixels.fill(QColor(240, 240, 240));
  QPainter painter(&pixels);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.drawRect(0, 0, 31, 31);
  if (failed) {
    painter.setPen(QPen(QColor(200, 0, 0), 3));
    painter.drawLine(8, 8, 23, 23);
    painter.drawLine(23, 8, 8, 23);
  } else {
    const QPoint glass[] = {{9, 7}, {22, 7}, {9, 24}, {22, 24}};
    painter.setBrush(QColor(96, 96, 96));
    painter.drawPolygon(glass, 4);
  }
  painter.end();
  return std::make_unique<Gdiplus::Bitmap>(pixels);
}

}  // namespace imgkit
