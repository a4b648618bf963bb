#include "platform/ui/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBasicTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>

#include "EventTranslation.h"
#include "MultiLineEdit.h"
#include "UiState.h"
#include "WndWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {
QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
}  // namespace

// Receives a window's Qt timers, for every kind of widget the window may have.
class CTimerTarget : public QObject {
public:
  explicit CTimerTarget(CWnd& wnd) : m_wnd(wnd) {}

protected:
  void timerEvent(QTimerEvent* event) override { m_wnd.FireTimer(event->timerId()); }

private:
  CWnd& m_wnd;
};

CWndWidget::CWndWidget(CWnd& wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

bool CWndWidget::event(QEvent* event) {
  if (m_orphaned) return QWidget::event(event);
  ++m_depth;
  const bool used = TranslateEvent(m_wnd, *this, event);
  --m_depth;
  return used || QWidget::event(event);
}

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

CWnd::CWnd() = default;

CWnd::~CWnd() {
  m_destroyWatch.reset();
  if (m_hWnd) {
    CUiState::Get().Unregister(m_hWnd, this);
    if (m_owned) delete m_hWnd;
  }
}

CWnd* CWnd::FromHandle(HWND window) { return window ? CUiState::Get().Find(window) : nullptr; }

CWnd* CWnd::GetFocus() { return FromHandle(QApplication::focusWidget()); }

void CWnd::Attach(HWND widget) {
  m_hWnd = widget;
  if (!widget) return;
  CUiState::Get().Register(widget, this);
  m_destroyWatch = std::make_unique<QObject>();
  QObject::connect(widget, &QObject::destroyed, m_destroyWatch.get(), [this] { OnWidgetDestroyed(); });
}

void CWnd::AttachOwned(HWND widget) {
  Attach(widget);
  m_owned = widget != nullptr;
}

HWND CWnd::Detach() {
  HWND widget = m_hWnd;
  if (widget) CUiState::Get().Unregister(widget, this);
  m_destroyWatch.reset();
  m_timers.clear();
  delete m_timerTarget;
  m_timerTarget = nullptr;
  m_hWnd = nullptr;
  m_owned = false;
  return widget;
}

void CWnd::OnWidgetDestroyed() {
  CUiState::Get().Unregister(m_hWnd, this);
  m_timers.clear();
  m_timerTarget = nullptr;  // went with the widget
  m_hWnd = nullptr;
  m_owned = false;
  m_destroyWatch.release()->deleteLater();
  PostNcDestroy();
}

BOOL CWnd::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd) return FALSE;
  QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
  auto* widget = new CWndWidget(*this, (style & WS_CHILD) ? parentWidget : nullptr);
  if (!(style & WS_CHILD) && parentWidget) {
    widget->setParent(parentWidget, Qt::Window);
  }
  return CreateOn(widget, windowName, style, rect, id);
}

BOOL CWnd::CreatePopupWindow(const RECT& rect, CWnd* owner, BOOL visible) {
  if (m_hWnd) return FALSE;
  auto* widget = new CWndWidget(*this, owner ? owner->GetSafeHwnd() : nullptr);
  widget->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  return CreateOn(widget, u"", visible ? WS_VISIBLE : 0, rect, 0);
}

BOOL CWnd::CreateOn(HWND widget, LPCWSTR windowName, DWORD style, const RECT& rect, UINT id) {
  m_id = int(id);
  AttachOwned(widget);
  if (windowName) widget->setWindowTitle(QString::fromUtf16(windowName));
  const CRect place(rect);
  widget->setGeometry(place.left, place.top, place.Width(), place.Height());
  widget->setEnabled(!(style & WS_DISABLED));
  if (WindowProc(WM_CREATE, 0, 0) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (style & WS_VISIBLE) widget->show();
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  WindowProc(WM_DESTROY, 0, 0);
  HWND widget = m_hWnd;
  const bool owned = m_owned;
  auto* own = dynamic_cast<CEventDepth*>(widget);
  m_destroyWatch.reset();
  CUiState::Get().Unregister(widget, this);
  m_timers.clear();
  if (!owned) delete m_timerTarget;
  m_timerTarget = nullptr;
  m_hWnd = nullptr;
  m_owned = false;
  // The main window's end is the application's: nothing may reach it after it is deleted.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    QCoreApplication::quit();
  }
  if (owned) {
    widget->hide();
    if (own && own->Busy()) {
      own->Orphan();
      widget->deleteLater();
    } else {
      delete widget;
    }
  }
  PostNcDestroy();
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
  if (!m_hWnd) return 0;
  if (!m_timerTarget) {
    m_timerTarget = new CTimerTarget(*this);
    m_timerTarget->setParent(m_hWnd);
  }
  auto& timer = m_timers[id];
  if (!timer) timer = std::make_unique<QBasicTimer>();
  timer->start(int(elapse), m_timerTarget);
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return m_timers.erase(id) > 0; }

void CWnd::FireTimer(int qtTimerId) {
  for (const auto& [id, timer] : m_timers) {
    if (timer->timerId() == qtTimerId) {
      WindowProc(WM_TIMER, id, 0);
      return;
    }
  }
}

void CWnd::SetWindowText(const CString& text) {
  if (!m_hWnd) return;
  const QString qtext = ToQString(text);
  if (auto* label = qobject_cast<QLabel*>(m_hWnd)) {
    label->setText(qtext);
  } else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
    button->setText(qtext);
  } else if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
    edit->setText(qtext);
  } else if (auto* lines = dynamic_cast<CMultiLineEdit*>(m_hWnd)) {
    lines->setPlainText(CMultiLineEdit::FromWindowsText(qtext));
  } else if (auto* combo = qobject_cast<QComboBox*>(m_hWnd); combo && combo->isEditable()) {
    combo->setEditText(qtext);
  } else if (auto* group = qobject_cast<QGroupBox*>(m_hWnd)) {
    group->setTitle(qtext);
  } else {
    m_hWnd->setWindowTitle(qtext);
  }
}

CString CWnd::GetWindowText() const {
  if (!m_hWnd) return CString();
  QString text = m_hWnd->windowTitle();
  if (auto* label = qobject_cast<QLabel*>(m_hWnd)) text = label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) text = button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) text = edit->text();
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(m_hWnd)) text = CMultiLineEdit::ToWindowsText(lines->toPlainText());
  if (auto* combo = qobject_cast<QComboBox*>(m_hWnd)) text = combo->currentText();
  if (auto* group = qobject_cast<QGroupBox*>(m_hWnd)) text = group->title();
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}

CWnd* CWnd::GetParent() const {
  for (QWidget* widget = m_hWnd ? m_hWnd->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
    if (CWnd* wnd = FromHandle(widget)) return wnd;
  }
  return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
  if (!m_hWnd) return nullptr;
  for (QWidget* child : m_hWnd->findChildren<QWidget*>()) {
    CWnd* wnd = FromHandle(child);
    if (wnd && wnd->GetDlgCtrlID() == id) return wnd;
  }
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  return m_hWnd ? FromHandle(m_hWnd->window()) : nullptr;
}

BOOL CWnd::ShowWindow(int command) {
  if (!m_hWnd) return FALSE;
  const BOOL wasVisible = m_hWnd->isVisible();
  switch (command) {
    case SW_HIDE:
      m_hWnd->hide();
      break;
    case SW_SHOWMAXIMIZED:
      m_hWnd->showMaximized();
      break;
    default:
      m_hWnd->show();
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible(); }

BOOL CWnd::EnableWindow(BOOL enable) {
  if (!m_hWnd) return FALSE;
  const BOOL wasDisabled = !m_hWnd->isEnabled();
  m_hWnd->setEnabled(enable);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }

BOOL CWnd::IsOwnedByCallingThread() const { return m_hWnd && m_hWnd->thread() == QThread::currentThread(); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  if (m_hWnd) m_hWnd->setGeometry(x, y, width, height);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::GetClientRect(RECT* rect) const {
  *rect = m_hWnd ? RECT{0, 0, m_hWnd->width(), m_hWnd->height()} : RECT{};
}

void CWnd::GetWindowRect(RECT* rect) const {
  if (!m_hWnd) {
    *rect = RECT{};
    return;
  }
  const QPoint origin = m_hWnd->mapToGlobal(QPoint(0, 0));
  *rect = RECT{origin.x(), origin.y(), origin.x() + m_hWnd->width(), origin.y() + m_hWnd->height()};
}

void CWnd::ScreenToClient(POINT* point) const {
  if (!m_hWnd) return;
  const QPoint local = m_hWnd->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{local.x(), local.y()};
}

void CWnd::ClientToScreen(POINT* point) const {
  if (!m_hWnd) return;
  const QPoint global = m_hWnd->mapToGlobal(QPoint(point->x, point->y));
  *point = POINT{global.x(), global.y()};
}

void CWnd::Invalidate(BOOL) {
  if (m_hWnd) m_hWnd->update();
}

void CWnd::UpdateWindow() {
  if (m_hWnd) m_hWnd->repaint();
}

CWnd* CWnd::SetFocus() {
  CWnd* previous = GetFocus();
  if (m_hWnd) m_hWnd->setFocus(Qt::OtherFocusReason);
  return previous;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) { return AfxShowMessageBox(this, text, caption, type); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, 0, 0);
  if (!entry) return FALSE;
  *result = entry->thunk(*this, AFX_MSGCALL{message, wParam, lParam, 0, nullptr});
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) DestroyWindow();
  // wParam 0, lParam 0: the focus moves on to the next control; 1: back to the one before.
  if (message == WM_NEXTDLGCTL && !lParam && m_hWnd) {
    auto takes = [this](QWidget* widget) {
      return m_hWnd->isAncestorOf(widget) && widget->isEnabled() && widget->isVisibleTo(m_hWnd) &&
             (widget->focusPolicy() & Qt::TabFocus);
    };
    // A window not yet active has no focus of the application: it starts from the control that
    // gets it once the window is active, the first that takes it when none was given one.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_hWnd->isAncestorOf(focus)) focus = m_hWnd->focusWidget();
    if (!focus || !m_hWnd->isAncestorOf(focus)) {
      focus = m_hWnd->nextInFocusChain();
      while (focus && focus != m_hWnd && !takes(focus)) focus = focus->nextInFocusChain();
      if (focus == m_hWnd) focus = nullptr;
    }
    if (focus) {
      QWidget* next = wParam ? focus->previousInFocusChain() : focus->nextInFocusChain();
      while (next && next != focus && !takes(next)) next = wParam ? next->previousInFocusChain() : next->nextInFocusChain();
      if (next && next != focus) next->setFocus(wParam ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
  }
  return 0;
}

// An accelerator's command (code 1, no control) runs as the menu's would.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool accelerator = !lParam && HIWORD(wParam) == 1;
  return OnCmdMsg(LOWORD(wParam), accelerator ? int(CN_COMMAND) : HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header) return FALSE;
  const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_NOTIFY, header->code, UINT(header->idFrom));
  if (!entry) return FALSE;
  *result = 0;
  entry->thunk(*this, AFX_MSGCALL{WM_NOTIFY, WPARAM(header->idFrom), lParam, UINT(header->idFrom), result});
  return TRUE;
}
