#include "ModalLoop.h"

#include <QTimer>
#include <QWidget>

#include "platform/ui/UiMode.h"
#include "platform/ui/Wnd.h"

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

void CModalLoop::Begin() {
  m_ended = false;
  m_result = -1;
}

void CModalLoop::Show(QWidget* window, CWnd* owner, const CString& what) {
  const bool ownerWasEnabled = owner && owner->IsWindowEnabled();
  const bool windowWasEnabled = window->isEnabled();
  if (ownerWasEnabled) owner->EnableWindow(FALSE);
  // A window inside its owner went out of use with it; the modal window itself stays usable.
  window->setEnabled(windowWasEnabled);
  window->show();
  Run(what);
  if (ownerWasEnabled) owner->EnableWindow(TRUE);
}

void CModalLoop::End(int result, QWidget* window) {
  m_result = result;
  m_ended = true;
  if (IsRunning()) Exit(result);
  if (window) window->hide();
}
