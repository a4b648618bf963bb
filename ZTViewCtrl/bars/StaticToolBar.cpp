#include "bars/StaticToolBar.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/Cursor.h"
#include "platform/ui/StatusBarKit.h"
#include "platform/ui/ToolBarManagerKit.h"
#include "platform/ui/Tracker.h"

namespace {

constexpr DWORD kBarStyleMask = 0x40FFFF, kStaticExStyle = 0x20004;
constexpr UINT kNotNavigable = TBBS_SEPARATOR | TBBS_DISABLED | TBBS_HIDDEN;

}  // namespace

BEGIN_MESSAGE_MAP(CZTStaticToolBar, CZTToolBarBase)
ON_MESSAGE(WM_CREATE, OnCreate)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_TIMER()
END_MESSAGE_MAP()

CZTStaticToolBar::CZTStaticToolBar(bool tabStop) : m_tabStop(tabStop) {
  m_bGripper = FALSE;
  m_cyTopBorder = m_cyBottomBorder = 2;
}

LRESULT CZTStaticToolBar::OnCreate(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CZTToolBarBase::OnCreate(wParam, lParam);
  GetSafeHwnd()->setFocusPolicy(m_tabStop ? Qt::TabFocus : Qt::NoFocus);
  return result;
}

bool CZTStaticToolBar::Subclass(UINT id, CWnd* parent, DWORD exStyle, DWORD style) {
  m_dwStyle = style & kBarStyleMask;
  CWnd* place = parent ? parent->GetDlgItem(int(id)) : nullptr;
  if (!place || !place->GetSafeHwnd() || GetSafeHwnd()) return false;
  CRect client;
  place->GetClientRect(&client);
  if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, place, id)) return false;
  // The placeholder stays and holds the bar, so its owner sizes the bar by sizing it.
  QLayout* layout = place->GetSafeHwnd()->layout();
  if (!layout) {
    layout = new QVBoxLayout(place->GetSafeHwnd());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(GetSafeHwnd());
  SetOwner(parent);
  m_dwExStyle = exStyle | kStaticExStyle;
  m_bHorzDirty = m_bVertDirty = m_bFloatDirty = TRUE;
  return true;
}

CSize CZTStaticToolBar::RecalcLayout() { return CalcLayout(LM_STRETCH | LM_HORZ | LM_HORZDOCK | LM_COMMIT); }

void CZTStaticToolBar::HideButton(int index, BOOL hide) {
  if (index < 0 || index >= GetBtnCount()) return;
  const UINT style = GetButtonStyle(index);
  SetButtonStyle(index, hide ? (style | TBBS_HIDDEN) : (style & ~TBBS_HIDDEN));
}

void CZTStaticToolBar::UpdateButton(int) {}

void CZTStaticToolBar::Redraw() {
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  UpdateWindow();
}

void CZTStaticToolBar::SetHot(int index) {
  if (m_hot >= 0) {
    GetButton(m_hot)->m_nStyle &= ~SEC_TBBS_RAISED;
    Redraw();
  }
  m_hot = index;
  if (m_hot >= 0) {
    GetButton(m_hot)->m_nStyle |= SEC_TBBS_RAISED;
    Redraw();
  }
}

bool CZTStaticToolBar::CanRaise() const {
  return IsFlatLook() && QApplication::activeWindow() != nullptr && m_pressed < 0;
}

int CZTStaticToolBar::ButtonUnderCursor() const {
  POINT cursor;
  GetCursorPos(&cursor);
  if (QApplication::widgetAt(cursor.x, cursor.y) != GetSafeHwnd()) return -1;
  ScreenToClient(&cursor);
  const int index = HitTestButton(cursor);
  return index >= 0 && !(GetButtonStyle(index) & (TBBS_SEPARATOR | TBBS_DISABLED)) ? index : -1;
}

void CZTStaticToolBar::RaiseButton(BOOL update) {
  if (CanRaise()) TrackHot(ButtonUnderCursor(), update);
}

void CZTStaticToolBar::TrackHot(int index, BOOL update) {
  if (index < 0) {
    // The keyboard keeps its hot button while the toolbar has the focus.
    if (m_hot < 0 || m_hasFocus) return;
    SetHot(-1);
    KillTimer(kHotTimer);
  } else {
    if (index == m_hot) return;
    if (m_hot < 0) SetTimer(kHotTimer, 100);
    SetHot(index);
  }
  if (update) UpdateWindow();
}

void CZTStaticToolBar::OnTimer(UINT_PTR id) {
  if (id == kHotTimer) RaiseButton(TRUE);
}

LRESULT CZTStaticToolBar::OnMouseLeave(WPARAM, LPARAM) {
  if (CanRaise()) TrackHot(-1, TRUE);
  return 0;
}

int CZTStaticToolBar::NextNavigable(int from, int step) const {
  const int count = GetBtnCount();
  for (int i = 1; i <= count; ++i) {
    const int index = ((from + step * i) % count + count) % count;
    if (!(GetButtonStyle(index) & kNotNavigable)) return index;
  }
  return -1;
}

void CZTStaticToolBar::OnSetFocus(CWnd*) {
  if (!m_tabStop) return;
  m_hasFocus = true;
  if (m_hot < 0) SetHot(NextNavigable(-1, 1));
}

void CZTStaticToolBar::OnKillFocus(CWnd*) {
  if (!m_tabStop) return;
  m_hasFocus = false;
  SetHot(-1);
}

void CZTStaticToolBar::OnKeyDown(UINT key, UINT, UINT) {
  if (!m_tabStop) return;
  if (key == VK_SPACE) {
    if (m_hot >= 0 && GetOwner())
      GetOwner()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetButton(m_hot)->m_nID), 0), LPARAM(GetSafeHwnd()));
  } else if (key == VK_RIGHT || key == VK_LEFT) {
    const int next = NextNavigable(m_hot < 0 ? 0 : m_hot, key == VK_RIGHT ? 1 : -1);
    SetHot(next);
    if (next < 0) KillTimer(kHotTimer);
  }
}

void CZTStaticToolBar::ShowStatus(UINT id) {
  if (CWnd* frame = GetTopLevelParent()) frame->SendMessage(WM_SETMESSAGESTRING, id);
}

void CZTStaticToolBar::OnLButtonDown(UINT, CPoint point) {
  const int index = HitTestButton(point);
  if (index < 0 || (GetButtonStyle(index) & (TBBS_SEPARATOR | TBBS_DISABLED))) return;
  UpdateButton(index);
  SECStdBtn* button = GetButton(index);
  if (!button->BtnPressDown(point)) return;
  m_pressed = index;
  Redraw();
  SetCapture(GetSafeHwnd());
  ShowStatus(button->m_nID);
}

void CZTStaticToolBar::OnMouseMove(UINT, CPoint point) {
  if (m_pressed < 0) {
    RaiseButton(TRUE);
    return;
  }
  SECStdBtn* button = GetButton(m_pressed);
  const UINT style = button->m_nStyle;
  if (GetCapture() == GetSafeHwnd()) {
    button->BtnPressMouseMove(point);
  } else {
    button->BtnPressCancel();
    m_pressed = -1;
    ShowStatus(AFX_IDS_IDLEMESSAGE);
  }
  if (button->m_nStyle != style) Redraw();
}

void CZTStaticToolBar::OnLButtonUp(UINT, CPoint point) {
  if (m_pressed < 0) return;
  const int index = m_pressed;
  SECStdBtn* button = GetButton(index);
  UINT command = 0;
  if (GetCapture() == GetSafeHwnd()) {
    ReleaseCapture();
    UpdateButton(index);
    command = button->BtnPressUp(point);
  }
  ShowStatus(AFX_IDS_IDLEMESSAGE);
  Redraw();
  m_pressed = -1;
  CWnd* owner = GetOwner();
  if (!command || !owner || NotifyDropDown(*button, command)) return;
  // A pop-up button places its pop-up under the button while its command runs.
  if (m_pManager) {
    CRect rect = button->GetRect();
    ClientToScreen(reinterpret_cast<POINT*>(&rect.left));
    ClientToScreen(reinterpret_cast<POINT*>(&rect.right));
    m_pManager->m_rcPressedButton = rect;
  }
  owner->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), 0), LPARAM(GetSafeHwnd()));
  if (m_pManager) m_pManager->m_rcPressedButton = CRect();
}
