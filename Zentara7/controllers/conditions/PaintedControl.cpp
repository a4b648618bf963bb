#include "controllers/conditions/PaintedControl.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <utility>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

namespace {

class CPaintedWidget : public QWidget {
public:
  CPaintedWidget(QWidget* place, std::function<void(QPainter&, const QRect&)> paint)
      : QWidget(place), m_paint(std::move(paint)) {
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    m_paint(painter, rect());
  }

private:
  std::function<void(QPainter&, const QRect&)> m_paint;
};

}  // namespace

BOOL CPaintedControl::SubclassDlgItem(UINT id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
  if (!item || !item->GetSafeHwnd() || GetSafeHwnd()) return FALSE;
  AttachOwned(new CPaintedWidget(item->GetSafeHwnd(), [this](QPainter& painter, const QRect& client) {
    QImage canvas(client.size(), QImage::Format_RGB32);
    {
      CPainterDevice device(&canvas);
      CDC dc(&device);
      DrawItem(&dc, RECT{0, 0, client.width(), client.height()});
    }
    painter.drawImage(client.topLeft(), canvas);
  }));
  SetDlgCtrlID(int(id));
  return TRUE;
}
