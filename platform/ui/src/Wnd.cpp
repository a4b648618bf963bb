#include "platform/ui/Wnd.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QWidget>

void AfxRunOnUiThread(const std::function<void()>& function) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    function();
  } else {
    QMetaObject::invokeMethod(app, function, Qt::BlockingQueuedConnection);
  }
}

void AfxWaitForThread(CThread& thread) {
  while (!thread.Wait(10)) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

CWnd::CWnd() : m_self(std::make_shared<CWnd*>(this)) {}

CWnd::~CWnd() {
  m_self.reset();
}

void CWnd::Attach(HWND widget) {
  m_hWnd = widget;
  if (!widget) return;
  std::weak_ptr<CWnd*> self = m_self;
  QObject::connect(widget, &QObject::destroyed, [self] {
    if (auto wnd = self.lock()) (*wnd)->m_hWnd = nullptr;
  });
}

void CWnd::SetWindowText(const CString& text) {
  if (!m_hWnd) return;
  const QString qtext = QString::fromUtf16(text.GetString(), text.GetLength());
  if (auto* label = qobject_cast<QLabel*>(m_hWnd)) {
    label->setText(qtext);
  } else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
    button->setText(qtext);
  } else {
    m_hWnd->setWindowTitle(qtext);
  }
}

CString CWnd::GetWindowText() const {
  if (!m_hWnd) return CString();
  QString text = m_hWnd->windowTitle();
  if (auto* label = qobject_cast<QLabel*>(m_hWnd)) text = label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) text = button->text();
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return FALSE;
  std::weak_ptr<CWnd*> self = m_self;
  QMetaObject::invokeMethod(
      app,
      [self, message, wParam, lParam] {
        auto wnd = self.lock();
        if (wnd && (*wnd)->m_hWnd) (*wnd)->WindowProc(message, wParam, lParam);
      },
      Qt::QueuedConnection);
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_COMMAND ? OnCommand(wParam, lParam) : 0;
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
