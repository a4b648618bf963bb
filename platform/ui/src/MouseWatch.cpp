#include "platform/ui/MouseWatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

class CLeftButtonFilter : public QObject {
public:
  explicit CLeftButtonFilter(CMouseWatch::Callback callback) : m_callback(std::move(callback)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_callback)
      m_callback(type == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONUP, static_cast<QWidget*>(watched));
    return false;
  }

private:
  CMouseWatch::Callback m_callback;
};

}  // namespace

CMouseWatch::CMouseWatch(Callback callback) : m_filter(std::make_unique<CLeftButtonFilter>(std::move(callback))) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(m_filter.get());
}

CMouseWatch::~CMouseWatch() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(m_filter.get());
}
