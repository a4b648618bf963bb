#include "UiState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "EventTranslation.h"

namespace {
const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr UINT kFirstRegistered = 0xC000;
}  // namespace

CUiState& CUiState::Get() {
  static CUiState* state = new CUiState();  // lives as long as the process, beyond every window
  return *state;
}

CUiState::CUiState() = default;

void CUiState::Start() {
  // On the user-interface thread, where the first window is made.
  if (m_started || !QCoreApplication::instance()) return;
  m_started = true;
  moveToThread(QCoreApplication::instance()->thread());
  QCoreApplication::instance()->installEventFilter(this);
}

void CUiState::Register(HWND window, CWnd* wrapper) {
  std::lock_guard guard(m_lock);
  Start();
  std::vector<CWnd*>& wrappers = m_windows[window];
  std::erase(wrappers, wrapper);
  wrappers.push_back(wrapper);
}

void CUiState::Unregister(HWND window, CWnd* wrapper) {
  std::lock_guard guard(m_lock);
  const auto found = m_windows.find(window);
  if (found == m_windows.end()) return;
  std::erase(found->second, wrapper);
  if (!found->second.empty()) return;
  m_windows.erase(found);
  std::erase_if(m_queue, [window](const MSG& message) { return message.hwnd == window; });
}

CWnd* CUiState::Find(HWND window) const {
  std::lock_guard guard(m_lock);
  return FindLocked(window);
}

CWnd* CUiState::FindLocked(HWND window) const {
  const auto found = m_windows.find(window);
  return found == m_windows.end() ? nullptr : found->second.back();
}

bool CUiState::Post(const MSG& message) {
  std::lock_guard guard(m_lock);
  if (!m_windows.count(message.hwnd)) return false;
  m_queue.push_back(message);
  if (!m_drainPosted) {
    m_drainPosted = true;
    QCoreApplication::postEvent(this, new QEvent(kDrainEvent));
  }
  return true;
}

bool CUiState::Peek(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  std::lock_guard guard(m_lock);
  const bool anyMessage = first == 0 && last == 0;
  for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
    if (window && it->hwnd != window) continue;
    if (!anyMessage && (it->message < first || it->message > last)) continue;
    if (message) *message = *it;
    if (remove & PM_REMOVE) m_queue.erase(it);
    return TRUE;
  }
  return FALSE;
}

UINT CUiState::RegisterName(LPCWSTR name) {
  if (!name || !*name) return 0;
  std::u16string key(name);
  for (char16_t& c : key) {
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
  }
  std::lock_guard guard(m_lock);
  const auto [place, added] = m_names.try_emplace(key, kFirstRegistered + UINT(m_names.size()));
  if (added) m_numbers[place->second] = name;
  return place->second;
}

CString CUiState::NameOf(UINT number) const {
  std::lock_guard guard(m_lock);
  const auto found = m_numbers.find(number);
  return found == m_numbers.end() ? CString() : CString(found->second.c_str());
}

bool CUiState::event(QEvent* event) {
  if (event->type() != kDrainEvent) return QObject::event(event);
  Drain();
  return true;
}

void CUiState::Drain() {
  // Only what was queued when the drain began, so a message that posts itself again cannot starve
  // the other events.
  size_t count = 0;
  {
    std::lock_guard guard(m_lock);
    m_drainPosted = false;
    count = m_queue.size();
  }
  for (; count > 0; --count) {
    MSG message;
    CWnd* target = nullptr;
    {
      std::lock_guard guard(m_lock);
      if (m_queue.empty()) break;
      message = m_queue.front();
      m_queue.pop_front();
      target = FindLocked(message.hwnd);
    }
    if (target) target->WindowProc(message.message, message.wParam, message.lParam);
  }
}

bool CUiState::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Only where the key starts, not again as it travels up to the parents.
  QWidget* start = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  if (watched != start || !start) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  NoteInputModifiers(key->modifiers());
  if (type == QEvent::KeyPress && key->key() == Qt::Key_F1) {
    MSG f1{start, WM_KEYF1, 0, 0};
    if (WalkPreTranslate(start, f1)) return true;
  }
  MSG message = KeyMessage(*key);
  message.hwnd = start;
  return WalkPreTranslate(start, message);
}

bool WalkPreTranslate(QWidget* target, MSG& message) {
  for (QWidget* widget = target; widget; widget = widget->parentWidget()) {
    if (CWnd* wnd = CWnd::FromHandle(widget); wnd && wnd->PreTranslateMessage(&message)) return true;
    if (widget->isWindow()) break;
  }
  return false;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::SendToWindow([&]() -> LRESULT {
    CWnd* target = CUiState::Get().Find(window);
    return target ? target->WindowProc(message, wParam, lParam) : 0;
  });
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CUiState::Get().Post(MSG{window, message, wParam, lParam});
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  return CUiState::Get().Peek(message, window, first, last, remove);
}

UINT RegisterWindowMessage(LPCWSTR name) { return CUiState::Get().RegisterName(name); }
