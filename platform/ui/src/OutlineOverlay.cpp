#include "platform/ui/OutlineOverlay.h"

#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>

#include <algorithm>

class COutlineOverlay::CWidget : public QWidget {
public:
  explicit CWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  void SetShapes(std::vector<COutlineShape> shapes) {
    m_shapes = std::move(shapes);
    setGeometry(parentWidget()->rect());
    raise();
    setVisible(!m_shapes.empty());
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (const COutlineShape& shape : m_shapes) {
      const CRect& r = shape.rect;
      if (shape.line) {
        painter.drawLine(int(r.left), int(r.top), int(r.right), int(r.bottom));
        continue;
      }
      CRect box = r;
      box.NormalizeRect();
      painter.drawRect(QRect(int(box.left), int(box.top), std::max(0, int(box.Width()) - 1), std::max(0, int(box.Height()) - 1)));
    }
  }

private:
  std::vector<COutlineShape> m_shapes;
};

COutlineOverlay::COutlineOverlay(HWND window) : m_window(window), m_widget(std::make_unique<QPointer<CWidget>>()) {}

COutlineOverlay::~COutlineOverlay() { delete m_widget->data(); }

void COutlineOverlay::SetShapes(std::vector<COutlineShape> shapes) {
  if (!*m_widget && (!m_window || shapes.empty())) return;
  if (!*m_widget) *m_widget = new CWidget(m_window);
  (*m_widget)->SetShapes(std::move(shapes));
}
