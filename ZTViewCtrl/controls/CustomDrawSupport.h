#pragma once
// What the custom-drawn lists and trees share: drawing through a CDC on a picture of a place,
// laid over the control's own painting, and the filter that lets a control draw itself whole
// before its items are painted.
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

namespace CustomDraw {

inline QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

inline CRect ToCRect(const QRect& rect) {
  return CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

// Drawing on a picture of the place, in the control's client coordinates, laid over the control.
class CPlaceDrawing {
public:
  explicit CPlaceDrawing(const CRect& place)
      : m_place(place), m_picture(std::max(1, int(place.Width())), std::max(1, int(place.Height())),
                                  QImage::Format_ARGB32_Premultiplied) {
    m_picture.fill(Qt::transparent);
    m_device = std::make_unique<CPainterDevice>(&m_picture);
    m_dc = std::make_unique<CDC>(m_device.get());
    m_dc->SetViewportOrg(-place.left, -place.top);
  }
  CDC* DC() { return m_dc.get(); }
  void LayOver(QPainter& painter) {
    m_dc.reset();
    m_device.reset();
    painter.drawImage(QPoint(m_place.left, m_place.top), m_picture);
  }

private:
  CRect m_place;
  QImage m_picture;
  std::unique_ptr<CPainterDevice> m_device;
  std::unique_ptr<CDC> m_dc;
};

// On each paint of the viewport it watches: when `wanted`, `draw` draws the whole control
// first; a true answer leaves the control's own painting out.
class CControlDrawFilter : public QObject {
public:
  CControlDrawFilter(std::function<bool()> wanted, std::function<bool(CDC*, const CRect&)> draw)
      : m_wanted(std::move(wanted)), m_draw(std::move(draw)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* viewport = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Paint || !viewport || !m_wanted()) return false;
    const CRect place = ToCRect(viewport->rect());
    CPlaceDrawing drawing(place);
    const bool skip = m_draw(drawing.DC(), place);
    QPainter painter(viewport);
    drawing.LayOver(painter);
    return skip;
  }

private:
  std::function<bool()> m_wanted;
  std::function<bool(CDC*, const CRect&)> m_draw;
};

}  // namespace CustomDraw
