#include "platform/ui/RichToolTip.h"

#include <algorithm>

#include <QWidget>

#include "platform/ui/PaintDC.h"

namespace {

// Without a display point the tooltip sits below and right of the pointer, clear of the cursor.
constexpr int kBelowPointer = 16;

}  // namespace

CPPToolTip::~CPPToolTip() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CPPToolTip::Create(CWnd* owner, BOOL balloon) {
  (void)balloon;
  if (GetSafeHwnd()) return TRUE;
  if (!CWnd::Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 1, 1), owner, 0)) return FALSE;
  QWidget* window = GetSafeHwnd();
  window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setFocusPolicy(Qt::NoFocus);
  return TRUE;
}

PPTOOLINFO* CPPToolTip::ToolOf(CWnd* owner) {
  auto found = std::find_if(m_tools.begin(), m_tools.end(), [&](const PPTOOLINFO& tool) { return tool.pWnd == owner; });
  return found == m_tools.end() ? nullptr : &*found;
}

void CPPToolTip::AddTool(const PPTOOLINFO& tool) {
  if (!tool.pWnd) return;
  if (PPTOOLINFO* existing = ToolOf(tool.pWnd)) {
    *existing = tool;
    return;
  }
  Pop();
  m_pCurrent = nullptr;
  m_tools.push_back(tool);
}

BOOL CPPToolTip::FindTool(CWnd* owner, PPTOOLINFO* tool) const {
  auto* self = const_cast<CPPToolTip*>(this);
  const PPTOOLINFO* found = self->ToolOf(owner);
  if (found && tool) *tool = *found;
  return found != nullptr;
}

void CPPToolTip::RemoveAllTools() {
  Pop();
  m_pCurrent = nullptr;
  m_tools.clear();
}

void CPPToolTip::SetToolUserData(CWnd* owner, void* userData) {
  if (PPTOOLINFO* tool = ToolOf(owner)) tool->pUserData = userData;
}

void CPPToolTip::SetDelayTime(DWORD which, UINT milliseconds) {
  if (which == TTDT_INITIAL) m_initial = milliseconds;
  else if (which == TTDT_AUTOPOP) m_autoPop = milliseconds;
}

UINT CPPToolTip::GetDelayTime(DWORD which) const {
  return which == TTDT_INITIAL ? m_initial : which == TTDT_AUTOPOP ? m_autoPop : 0;
}

void CPPToolTip::RelayEvent(const MSG& message) {
  if (message.message == WM_MOUSEWHEEL) {
    Pop();
    return;
  }
  if (message.message != WM_MOUSEMOVE) return;
  CWnd* owner = CWnd::FromHandle(message.hwnd);
  if (owner) OnMouseMove(owner, CPoint(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)));
}

bool CPPToolTip::Holds(const CPoint& screen) const {
  if (!IsWindowVisible()) return false;
  CRect window;
  GetWindowRect(&window);
  return m_hold.PtInRect(screen) || window.PtInRect(screen);
}

void CPPToolTip::OnMouseMove(CWnd* owner, CPoint client) {
  PPTOOLINFO* tool = ToolOf(owner);
  if (!tool || !tool->rectBounds.PtInRect(client)) {
    Pop();
    return;
  }
  CPoint screen = client;
  owner->ClientToScreen(&screen);
  if (screen == m_rest || Holds(screen)) return;
  Pop();
  m_pCurrent = tool;
  m_rest = screen;
  m_waiting = true;
  SetTimer(kShowTimer, m_initial);
}

void CPPToolTip::ShowTip() {
  m_waiting = false;
  KillTimer(kShowTimer);
  void* data = GetCurrentUserData();
  if (!m_pCurrent || !GetSafeHwnd() || !CanShow(data)) return;
  const CSize size = MeasureTip(data);
  if (size.cx <= 0 || size.cy <= 0) {
    Pop();
    return;
  }
  CPoint at(m_rest.x, m_rest.y + kBelowPointer);
  DisplayPoint(data, at);
  const CSize offset = TipOffset(data);
  MoveWindow(at.x + offset.cx, at.y + offset.cy, size.cx, size.cy);
  ShowWindow(SW_SHOWNA);
  Invalidate(FALSE);
  if (m_autoPop < UINT(INT_MAX)) SetTimer(kPopTimer, m_autoPop);
}

void CPPToolTip::Pop() {
  m_waiting = false;
  m_rest = CPoint(INT_MIN, INT_MIN);
  if (!GetSafeHwnd()) return;
  KillTimer(kShowTimer);
  KillTimer(kPopTimer);
  if (!IsWindowVisible()) return;
  ShowWindow(SW_HIDE);
  OnPopped(GetCurrentUserData());
}

LRESULT CPPToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && (wParam == kShowTimer || wParam == kPopTimer)) {
    if (wParam == kShowTimer) ShowTip();
    else Pop();
    return 0;
  }
  if (message == WM_PAINT) {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    PaintTip(GetCurrentUserData(), &dc, client);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
