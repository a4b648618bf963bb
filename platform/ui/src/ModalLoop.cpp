#include "ModalLoop.h"

#include <QTimer>

#include "platform/ui/UiMode.h"

CModalWatchdog::CModalWatchdog(const CString& what, std::function<void()> end) {
  if (AfxGetUiMode() != EUiMode::Batch) return;
  auto* timer = new QTimer();
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, [what, end = std::move(end)] {
    AfxReportModalOverrun(what);
    end();
  });
  timer->start(AfxGetModalWatchdogTime());
  m_timer = timer;
}

CModalWatchdog::~CModalWatchdog() { delete m_timer; }

int CModalLoop::Run(const CString& what) {
  CModalWatchdog watchdog(what, [this] { m_loop.exit(-1); });
  return m_loop.exec(QEventLoop::DialogExec);
}

void CModalLoop::Exit(int code) { m_loop.exit(code); }
