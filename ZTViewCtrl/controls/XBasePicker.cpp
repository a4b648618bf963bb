#include "ZTViewCtrl/XBasePicker.h"

#include <QWidget>
#include <algorithm>

#include "controls/XPTheme.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/PaintDC.h"

namespace {

// The classic desktop's sizes: the 3-D edge, the scroll bar's arrow width and thumb height.
constexpr int kEdge = 2;
constexpr int kArrowWidth = 16;
constexpr int kThumbHeight = 16;

// A sunken 3-D edge of two pixels around the rectangle.
void DrawSunkenEdge(CDC* dc, const CRect& r) {
  auto frame = [dc](const CRect& box, COLORREF topLeft, COLORREF bottomRight) {
    dc->FillSolidRect(box.left, box.top, box.Width() - 1, 1, topLeft);
    dc->FillSolidRect(box.left, box.top, 1, box.Height() - 1, topLeft);
    dc->FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, bottomRight);
    dc->FillSolidRect(box.right - 1, box.top, 1, box.Height(), bottomRight);
  };
  frame(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  CRect inner(r);
  inner.DeflateRect(1, 1);
  frame(inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

BEGIN_MESSAGE_MAP(CXBasePicker, CButton)
ON_MESSAGE(WM_CREATE, OnCreate)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(UM_SELENDOK, OnSelEndOK)
ON_MESSAGE(UM_SELENDCANCEL, OnSelEndCancel)
ON_MESSAGE(UM_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

// Themes are never active here (see CXPTheme), so the picker draws itself through DrawItem.
CXBasePicker::CXBasePicker() : m_themed(CXPTheme::IsAvailable() && CXPTheme::IsActive()) {}

CXBasePicker::~CXBasePicker() = default;

BOOL CXBasePicker::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, text, style | WS_CHILD, rect, parent, id)) return FALSE;
  if (text) SetWindowText(text);
  return TRUE;
}

LRESULT CXBasePicker::OnCreate(WPARAM, LPARAM) {
  FindActivatedWnd();
  SetWindowSize();
  return 0;
}

void CXBasePicker::FindActivatedWnd() {
  m_activatedWnd = nullptr;
  for (CWnd* up = GetParent(); up; up = up->GetParent()) {
    if (dynamic_cast<CDialog*>(up)) {
      m_activatedWnd = up;
      return;
    }
  }
}

CXBasePicker* CXBasePicker::FromDlgItem(CWnd* parent, int id) {
  // The children themselves: a dialog's own list holds only the controls of its template, and
  // the button a picker took the place of keeps its id.
  if (!parent || !parent->GetSafeHwnd()) return nullptr;
  for (QWidget* child : parent->GetSafeHwnd()->findChildren<QWidget*>()) {
    auto* picker = dynamic_cast<CXBasePicker*>(CWnd::FromHandle(child));
    if (picker && picker->GetDlgCtrlID() == id) return picker;
  }
  return nullptr;
}

BOOL CXBasePicker::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !item->GetSafeHwnd() || GetSafeHwnd()) return FALSE;
  CRect place;
  item->GetWindowRect(&place);
  CPoint topLeft = place.TopLeft();
  dialog->ScreenToClient(&topLeft);
  place.OffsetRect(topLeft.x - place.left, topLeft.y - place.top);
  const CString text = item->GetWindowText();
  const DWORD style = (item->IsWindowVisible() ? WS_VISIBLE : 0) | (item->IsWindowEnabled() ? 0 : WS_DISABLED);
  if (!Create(text.GetString(), style, place, dialog, UINT(id))) return FALSE;
  item->ShowWindow(SW_HIDE);
  item->EnableWindow(FALSE);
  // Next in the tab order where the button was.
  QWidget::setTabOrder(item->GetSafeHwnd(), GetSafeHwnd());
  return TRUE;
}

void CXBasePicker::setActive(bool active) {
  m_active = active;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CXBasePicker::SetUndefinedState(bool undefined) {
  if (m_undefined == undefined) return;
  m_undefined = undefined;
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CXBasePicker::NotifyActivatedWnd() {
  if (m_activatedWnd && m_activatedWnd->GetSafeHwnd()) m_activatedWnd->PostMessage(WM_NCACTIVATE, TRUE, 0);
}

void CXBasePicker::SetWindowSize() {
  if (!GetSafeHwnd() || m_sizing) return;
  CRect window;
  GetWindowRect(&window);
  if (CWnd* parent = GetParent()) {
    CPoint topLeft = window.TopLeft();
    parent->ScreenToClient(&topLeft);
    window.OffsetRect(topLeft.x - window.left, topLeft.y - window.top);
  }
  const int inner = std::max<int>(window.Height() - 2 * kEdge, kThumbHeight);
  const int height = inner + 2 * kEdge;
  const int width = std::max<int>(window.Width(), 2 * (kArrowWidth + kEdge));
  if (height != window.Height() || width != window.Width()) {
    m_sizing = true;
    MoveWindow(window.left, window.top, width, height, TRUE);
    m_sizing = false;
  }
  m_arrowRect = CRect(width - kEdge - kArrowWidth, kEdge, width - kEdge, height - kEdge);
}

void CXBasePicker::OnSize(UINT, int, int) {
  SetWindowSize();
  Invalidate(TRUE);
}

CRect CXBasePicker::ContentRect() const {
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(kEdge, kEdge);
  client.right -= kArrowWidth;
  return client;
}

BOOL CXBasePicker::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_DOWN) {
    OnClicked();
    return TRUE;
  }
  return CButton::PreTranslateMessage(message);
}

void CXBasePicker::OnKeyDown(UINT key, UINT, UINT) {
  // A button clicks on Space.
  if (key == VK_SPACE) OnClicked();
}

void CXBasePicker::OnLButtonDown(UINT, CPoint) {
  if (!IsWindowEnabled()) return;
  m_pressed = true;
  SetFocus();
}

void CXBasePicker::OnLButtonUp(UINT, CPoint point) {
  const bool pressed = m_pressed;
  m_pressed = false;
  CRect client;
  GetClientRect(&client);
  if (pressed && client.PtInRect(point)) OnClicked();
}

void CXBasePicker::OnClicked() {
  if (!GetSafeHwnd() || !IsWindowEnabled()) return;
  SetFocus();
  setActive(true);
  CRect window;
  GetWindowRect(&window);
  doPopup(window);
  NotifyActivatedWnd();
}

void CXBasePicker::doPopup(const CRect&) { setActive(false); }

void CXBasePicker::OnSetFocus(CWnd*) { Invalidate(FALSE); }

void CXBasePicker::OnKillFocus(CWnd*) { Invalidate(FALSE); }

void CXBasePicker::NotifyParent(UINT message, WPARAM wParam) {
  if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd())
    parent->SendMessage(message, wParam, LPARAM(GetDlgCtrlID()));
}

LRESULT CXBasePicker::OnSelEndOK(WPARAM wParam, LPARAM lParam) {
  handleSelEndOK(wParam, lParam);
  return 1;
}

LRESULT CXBasePicker::OnSelEndCancel(WPARAM wParam, LPARAM lParam) {
  handleSelEndCancel(wParam, lParam);
  return 1;
}

LRESULT CXBasePicker::OnSelChange(WPARAM wParam, LPARAM lParam) {
  handleSelChange(wParam, lParam);
  return 1;
}

LRESULT CXBasePicker::handleSelEndOK(WPARAM wParam, LPARAM) {
  m_active = false;
  if (GetSafeHwnd()) Invalidate(FALSE);
  NotifyParent(UM_CLOSEUP, wParam);
  NotifyParent(UM_SELENDOK, wParam);
  NotifyParent(UM_SELCHANGE, wParam);
  return 1;
}

LRESULT CXBasePicker::handleSelEndCancel(WPARAM wParam, LPARAM) {
  setActive(false);
  NotifyParent(UM_CLOSEUP, wParam);
  NotifyParent(UM_SELENDCANCEL, wParam);
  return 1;
}

LRESULT CXBasePicker::handleSelChange(WPARAM wParam, LPARAM) {
  NotifyParent(UM_SELCHANGE, wParam);
  return 1;
}

void CXBasePicker::OnPaint() {
  CPaintDC dc(this);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetDlgCtrlID());
  item.itemAction = ODA_DRAWENTIRE;
  if (!IsWindowEnabled()) item.itemState |= ODS_DISABLED;
  if (CWnd::GetFocus() == this) item.itemState |= ODS_FOCUS;
  if (m_pressed) item.itemState |= ODS_SELECTED;
  item.hwndItem = GetSafeHwnd();
  item.hDC = &dc;
  GetClientRect(&item.rcItem);
  DrawItem(&item);
}

void CXBasePicker::DrawItem(DRAWITEMSTRUCT* item) {
  CDC* dc = item->hDC;
  UINT state = item->itemState;
  if (m_active) state |= ODS_SELECTED;
  const CRect whole(item->rcItem);
  DrawSunkenEdge(dc, whole);
  CRect arrow(m_arrowRect);
  UINT arrowState = DFCS_SCROLLDOWN;
  if (state & ODS_SELECTED) arrowState |= DFCS_PUSHED;
  if (state & ODS_DISABLED) arrowState |= DFCS_INACTIVE;
  DrawFrameControl(dc, &arrow, DFC_SCROLL, arrowState);
  CRect content(whole);
  content.DeflateRect(kEdge, kEdge);
  content.right -= kArrowWidth;
  if (m_undefined) {
    dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc->FillSolidRect(&content, GetSysColor(COLOR_BTNFACE));
    return;
  }
  drawBkgnd(dc, content, state);
  drawSample(dc, content, state);
  if (!m_extendedText || !m_extendedText->drawExtendedText(this, dc, content)) drawWindowText(dc, content, state);
  if (state & ODS_FOCUS) {
    CRect focus(content);
    focus.DeflateRect(1, 1);
    DrawFocusRect(dc, &focus);
  }
}

void CXBasePicker::drawBkgnd(CDC* dc, const CRect& content, UINT) {
  dc->FillSolidRect(&content, GetSysColor(COLOR_BTNFACE));
}

void CXBasePicker::drawSample(CDC*, const CRect&, UINT) {}

void CXBasePicker::getWndTxt(CString& text, CRect& textRect, const CRect& content, UINT, COLORREF& colour) {
  text = GetWindowText();
  textRect = content;
  colour = GetSysColor(COLOR_BTNTEXT);
}

void CXBasePicker::drawWindowText(CDC* dc, const CRect& content, UINT state) {
  CString text;
  CRect textRect;
  COLORREF colour = 0;
  getWndTxt(text, textRect, content, state, colour);
  if (m_undefined || text.IsEmpty()) return;
  CGdiObject* font = dc->SelectStockObject(DEFAULT_GUI_FONT);
  dc->SetBkMode(TRANSPARENT);
  const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
  const int x = textRect.left + 2;
  const int y = textRect.top + (textRect.Height() - extent.cy) / 2;
  if (state & ODS_DISABLED) {
    dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->TextOut(x + 1, y + 1, text.GetString(), text.GetLength());
    dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
  } else {
    dc->SetTextColor(colour);
  }
  dc->TextOut(x, y, text.GetString(), text.GetLength());
  (void)font;
}
