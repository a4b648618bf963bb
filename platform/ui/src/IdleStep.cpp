#include "IdleStep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include "platform/ui/WinApp.h"

namespace {

// How often a step put off by a nested loop looks again whether that loop has ended.
constexpr int kNestedRetry = 100;

}  // namespace

CIdleStep::CIdleStep(CWinApp& app) : m_app(app) {
  m_timer.setSingleShot(true);
  QObject::connect(&m_timer, &QTimer::timeout, [this] { Run(); });
  QCoreApplication::instance()->installEventFilter(this);
}

CIdleStep::~CIdleStep() {
  if (QCoreApplication* qt = QCoreApplication::instance()) qt->removeEventFilter(this);
}

bool CIdleStep::eventFilter(QObject* watched, QEvent* event) {
  // What the step itself causes, and painting, is no new work.
  const QEvent::Type type = event->type();
  if (m_running || watched == &m_timer || type == QEvent::Paint || type == QEvent::UpdateRequest) return false;
  m_count = 0;
  if (!m_timer.isActive()) m_timer.start(0);
  return false;
}

void CIdleStep::Run() {
  // The main loop is level 1, or 0 where the caller pumps the events itself.
  if (QThread::currentThread()->loopLevel() > 1) {
    m_timer.start(kNestedRetry);
    return;
  }
  m_running = true;
  const bool more = m_app.OnIdle(m_count);
  m_running = false;
  if (!more) return;
  ++m_count;
  m_timer.start(0);
}
