#include "ZTViewCtrl/CoolBtn.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/MenuHook.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

namespace {

constexpr UINT kCancelMode = 0x001F;  // WM_CANCELMODE

void Frame(CDC& dc, const CRect& r, COLORREF colour) {
  dc.FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc.FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

void CentredText(CDC& dc, const CRect& r, const CString& text, int dx = 0) {
  const CSize extent = dc.GetTextExtent(text.GetString(), text.GetLength());
  const int x = r.left + (r.Width() - extent.cx) / 2 + dx;
  const int y = r.top + (r.Height() - extent.cy) / 2 + dx;
  dc.TextOut(x, y, text.GetString(), text.GetLength());
}

}  // namespace

BEGIN_MESSAGE_MAP(CXCoolBtn, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
END_MESSAGE_MAP()

CXCoolBtn::CXCoolBtn() = default;
CXCoolBtn::~CXCoolBtn() = default;

BOOL CXCoolBtn::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD value) {
  m_default = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  m_value = value;
  m_parent = parent;
  m_commandId = id;
  if (!CWnd::Create(nullptr, text, (style & ~BS_TYPEMASK) | WS_CHILD | BS_OWNERDRAW, rect, parent, id)) return FALSE;
  if (text) SetWindowText(text);
  GetSafeHwnd()->setFocusPolicy(Qt::StrongFocus);
  return TRUE;
}

BOOL CXCoolBtn::SubclassDlgItem(int id, CWnd* parent, LPCWSTR text, DWORD value) {
  CWnd* item = parent ? parent->GetDlgItem(id) : nullptr;
  if (!item || !item->GetSafeHwnd()) return FALSE;
  m_parent = parent;
  m_commandId = UINT(id);
  m_value = value;
  m_subclassed = true;
  Attach(item->GetSafeHwnd());
  SetDlgCtrlID(id);
  if (auto* push = qobject_cast<QPushButton*>(GetSafeHwnd())) m_default = push->isDefault();
  if (text) SetWindowText(text);
  return TRUE;
}

bool CXCoolBtn::MakeMenu() {
  if (m_menuMade) return true;
  if (!m_menu.CreatePopupMenu()) return false;
  m_menuMade = true;
  // A bound tool button drops the menu down itself; its items still go to the parent.
  if (auto* tool = qobject_cast<QToolButton*>(GetSafeHwnd())) {
    QMenu* menu = m_menu.GetQMenu();
    tool->setMenu(menu);
    tool->setPopupMode(QToolButton::MenuButtonPopup);
    QObject::connect(menu, &QMenu::triggered, tool, [this](QAction* action) {
      if (action->isEnabled() && m_parent && m_parent->GetSafeHwnd())
        m_parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(action->data().toUInt()), 0), 0);
    });
  }
  return true;
}

BOOL CXCoolBtn::AddMenuItem(UINT commandId, LPCWSTR text, UINT flags) {
  if (!MakeMenu()) return FALSE;
  const BOOL added = m_menu.AppendMenu(flags | MF_STRING, commandId, text);
  if (added) m_hasItems = true;
  return added;
}

BOOL CXCoolBtn::AddMenuSeperator() {
  if (!MakeMenu()) return FALSE;
  const BOOL added = m_menu.AppendMenu(MF_SEPARATOR);
  if (added) m_hasItems = true;
  return added;
}

UINT CXCoolBtn::CheckMenuItem(UINT commandId, BOOL check) {
  if (!MakeMenu()) return UINT(-1);
  return m_menu.CheckMenuItem(commandId, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

BOOL CXCoolBtn::SetButtonImage(UINT bitmapId, COLORREF maskColour) {
  const LPCWSTR name = MAKEINTRESOURCEW(bitmapId);
  HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
  QImage picture;
  if (module && LoadResourceImage(module, name, RT_BITMAP, picture) && !picture.isNull()) {
    m_picture = picture;
    m_mask = maskColour;
    m_images = std::make_unique<CImageList>();
    m_hasPicture = m_images->Create(bitmapId, picture.width(), 0, maskColour) != FALSE;
  }
  return 1;
}

CRect CXCoolBtn::MenuPart() const {
  CRect client;
  GetClientRect(&client);
  client.left = client.right - kMenuPartWidth;
  return client;
}

BOOL CXCoolBtn::IsPointInMenuPart(POINT screenPoint) const {
  if (!GetSafeHwnd()) return FALSE;
  POINT point = screenPoint;
  ScreenToClient(&point);
  return MenuPart().PtInRect(point);
}

void CXCoolBtn::EndMenu() {
  if (m_parent && m_parent->GetSafeHwnd()) m_parent->PostMessage(kCancelMode, 0, 0);
  m_menuCancelled = true;
}

void CXCoolBtn::Repaint() {
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CXCoolBtn::OnLButtonDown(UINT, CPoint point) {
  if (m_menuShowing) {
    m_menuShowing = false;
  } else if (!m_hasItems || !MenuPart().PtInRect(point)) {
    SetCapture(GetSafeHwnd());
    m_pressed = m_capturing = true;
    m_hot = false;
    if (GetFocus() != this) SetFocus();
  } else if (m_menuCancelled) {
    m_menuCancelled = false;
  } else {
    m_menuShowing = true;
    Repaint();
    ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    POINT corner{client.left, client.bottom};
    ClientToScreen(&corner);
    {
      CMenuPressHook hook([this](POINT screen) {
        if (!IsPointInMenuPart(screen)) return false;
        EndMenu();
        return true;
      });
      m_menu.TrackPopupMenu(TPM_LEFTALIGN, int(corner.x), int(corner.y), m_parent);
    }
    // The press that ended the menu went to the hook, never to this button, so nothing else
    // clears the flag.
    m_menuCancelled = false;
    m_menuShowing = false;
  }
  Repaint();
}

void CXCoolBtn::OnMouseMove(UINT, CPoint point) {
  if (!m_capturing) return;
  CRect client;
  GetClientRect(&client);
  const bool over = client.PtInRect(point);
  if (over != m_pressed) {
    m_pressed = over;
    m_hot = !over;
    Repaint();
  }
}

void CXCoolBtn::OnLButtonUp(UINT, CPoint) {
  if (!m_capturing) return;
  m_capturing = false;
  ReleaseCapture();
  const bool send = m_pressed;
  m_pressed = m_hot = false;
  Repaint();
  if (send && m_parent && m_parent->GetSafeHwnd())
    m_parent->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(m_commandId), BN_CLICKED), 0);
}

LRESULT CXCoolBtn::OnMouseLeave(WPARAM, LPARAM) {
  m_hot = false;
  Repaint();
  return 0;
}

void CXCoolBtn::OnSetFocus(CWnd*) { Repaint(); }
void CXCoolBtn::OnKillFocus(CWnd*) { Repaint(); }

LRESULT CXCoolBtn::OnSysColorChange(WPARAM, LPARAM) {
  Repaint();
  return 0;
}

void CXCoolBtn::OnPaint() {
  CPaintDC dc(this);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetDlgCtrlID());
  item.itemAction = ODA_DRAWENTIRE;
  if (!IsWindowEnabled()) item.itemState |= ODS_DISABLED;
  const bool focused = CWnd::GetFocus() == this;
  if (focused) item.itemState |= ODS_FOCUS;
  if (focused != m_focusDrawn) item.itemAction |= ODA_FOCUS;
  m_focusDrawn = focused;
  if (m_pressed) item.itemState |= ODS_SELECTED;
  item.hwndItem = GetSafeHwnd();
  item.hDC = &dc;
  GetClientRect(&item.rcItem);
  DrawItem(&item);
}

void CXCoolBtn::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC || item->CtlType != ODT_BUTTON) return;
  CDC& dc = *item->hDC;
  const CRect whole(item->rcItem);
  const bool disabled = item->itemState & ODS_DISABLED;
  const bool focused = item->itemState & ODS_FOCUS;
  const bool pressed = m_pressed;

  dc.FillSolidRect(&whole, GetSysColor(COLOR_BTNFACE));
  CRect face = whole;
  if (m_default) face.DeflateRect(1, 1);
  CRect text = whole;
  text.DeflateRect(3, 3);
  if (pressed && !m_menuShowing) text.OffsetRect(1, 1);
  if (m_hasItems) text.right -= kMenuPartWidth;
  if (!pressed) DrawFrameControl(&dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
  if ((m_default || pressed) && !disabled) {
    Frame(dc, whole, 0);
    if (pressed) {
      CRect inner = whole;
      inner.DeflateRect(1, 1);
      Frame(dc, inner, 0);
    }
  }
  if (!m_menuShowing && (focused || pressed)) DrawFocusRect(&dc, &text);

  dc.SelectStockObject(DEFAULT_GUI_FONT);
  dc.SetBkMode(TRANSPARENT);
  const CString caption = GetSafeHwnd() ? GetWindowText() : CString();
  if (disabled) {
    dc.SetTextColor(GetSysColor(COLOR_WINDOW));
    CentredText(dc, text, caption, 1);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  } else {
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  }
  CentredText(dc, text, caption);

  if (!m_hasItems) return;
  CRect part = whole;
  part.left = part.right - kMenuPartWidth;
  dc.FillSolidRect(part.left, part.top, 1, part.Height() - 2, GetSysColor(COLOR_BTNSHADOW));
  dc.FillSolidRect(part.left + 1, part.top, 1, part.Height() - 2, GetSysColor(COLOR_BTNHIGHLIGHT));
  const int shift = pressed ? 1 : 0;
  const int cx = part.left + part.Width() / 2 + shift;
  const int cy = part.top + part.Height() / 2 + shift;
  const COLORREF arrow = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  dc.FillSolidRect(cx, cy, 1, 1, arrow);
  dc.FillSolidRect(cx - 1, cy - 1, 3, 1, arrow);
  dc.FillSolidRect(cx - 2, cy - 2, 5, 1, arrow);
  if (m_menuShowing) {
    // A sunken outer edge round the menu part.
    dc.FillSolidRect(part.left, part.top, part.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(part.left, part.top, 1, part.Height(), GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(part.left, part.bottom - 1, part.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(part.right - 1, part.top, 1, part.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}
