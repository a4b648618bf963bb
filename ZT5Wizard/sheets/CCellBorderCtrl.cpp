#include "sheets/CCellBorderCtrl.h"

#include <algorithm>
#include <tuple>

#include <QWidget>

#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/PaintDC.h"

namespace CellBorderCtrl {

namespace {

constexpr int kButtonSize = 32, kFirstButtonId = 1000;
// Tooltips of the buttons, by index.
constexpr UINT kButtonTips[] = {4516, 4514, 4515, 4512, 4513, 4517};
// The button of each edge (left, top, right, bottom) and the edge of each single-edge button.
constexpr int kButtonOfEdge[] = {0, btnLeft, btnTop, btnRight, btnBottom};
constexpr EBoxEdge kEdgeOfButton[] = {EBoxEdge(0), EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM};

Gdiplus::Color ToArgb(COLORREF c) { return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF Lighter(COLORREF c) {
  auto up = [](int v) { return BYTE(std::min(255, v + 70)); };
  return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

}  // namespace

bool IsUsablePen(const CBoxStyle& pen) { return pen.style != EBorderStyle(-1) && pen.lineStyle != ELineStyle(-1); }

CBoxStyle NoBorder() {
  CBoxStyle none(CBoxStyle::M_STYLE);
  none.style = BORDER_NONE;
  return none;
}

// --- The preview ---

BEGIN_MESSAGE_MAP(CBorderView, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CBorderView::cornerMargin() const {
  CRect client;
  GetClientRect(&client);
  return std::min(client.Width() / 13, client.Height() / 13);
}

EBoxEdge CBorderView::edgeAt(const CPoint& point) const {
  CRect client;
  GetClientRect(&client);
  const double x = client.Width() > 0 ? double(point.x - client.left) / client.Width() : 0;
  const double y = client.Height() > 0 ? double(point.y - client.top) / client.Height() : 0;
  const EBoxEdge horizontal = x <= 0.5 ? EDGE_LEFT : EDGE_RIGHT, vertical = y <= 0.5 ? EDGE_TOP : EDGE_BOTTOM;
  const double across = x <= 0.5 ? x : 1 - x, down = y <= 0.5 ? y : 1 - y;
  return across > down ? vertical : horizontal;
}

void CBorderView::OnLButtonDown(UINT, CPoint point) {
  const EBoxEdge edge = edgeAt(point);
  const auto found = m_edges.find(edge);
  setEdge(edge, found == m_edges.end() || found->second.style == BORDER_NONE, false, false);
}

void CBorderView::setEdge(int edge, bool on, bool forced, bool fromMap) {
  if (!m_owner) return;
  if (edge == 0) {
    for (int single = EDGE_LEFT; single <= EDGE_BOTTOM; ++single) setEdge(single, true, true, false);
    Invalidate();
    return;
  }
  const auto key = EBoxEdge(edge);
  CBoxStyle shown;
  if (fromMap) {
    shown = m_edges[key];
  } else {
    CBoxStyle pen;
    if (!m_owner->GetBoxStyle(&pen)) pen = CBoxStyle();
    const auto found = m_edges.find(key);
    if (found == m_edges.end()) return;
    if (!on && (forced || found->second.IsEqual(pen))) {
      found->second = NoBorder();
    } else {
      if (!IsUsablePen(pen)) return;
      found->second = pen;
    }
    shown = found->second;
  }
  m_owner->CheckButton(kButtonOfEdge[edge], shown.style != BORDER_NONE);
  Invalidate();
}

void CBorderView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int c = cornerMargin();
  const CRect inner(client.left + c + 2, client.top + c + 2, client.right - c - 2, client.bottom - c - 2);
  const bool enabled = IsWindowEnabled();
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // Disabled, the area shows inverted by the grey-text colour.
  dc.FillSolidRect(&client, enabled ? window : window ^ GetSysColor(COLOR_GRAYTEXT));
  Gdiplus::Graphics g(&dc);
  Gdiplus::Pen marks(enabled ? Gdiplus::Color(0xFF7D7D7D) : Gdiplus::Color(0xFF000000), 1.0f);
  for (auto [x, y, dx, dy] : {std::tuple{inner.left, inner.top, -1, -1}, std::tuple{inner.right, inner.top, 1, -1},
                              std::tuple{inner.left, inner.bottom, -1, 1}, std::tuple{inner.right, inner.bottom, 1, 1}}) {
    g.DrawLine(&marks, Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(x + dx * c), Gdiplus::REAL(y));
    g.DrawLine(&marks, Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(x), Gdiplus::REAL(y + dy * c));
  }
  if (!enabled) return;
  CBoxStyle sides[4];
  CBoxStyle* shown[4] = {};
  for (int edge = EDGE_LEFT; edge <= EDGE_BOTTOM; ++edge) {
    const auto found = m_edges.find(EBoxEdge(edge));
    if (found == m_edges.end()) continue;
    sides[edge - 1] = found->second;
    shown[edge - 1] = &sides[edge - 1];
  }
  CZTBoxStyle::DrawCellBorder(&g, CDRect(inner.left, inner.top, inner.right, inner.bottom), shown, nullptr);
  CString text;
  if (!m_owner || !m_owner->GetFieldName(&text) || text.IsEmpty()) return;
  CFont font;
  font.CreatePointFont(120, u"Verdana");
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  const CSize extent = dc.GetTextExtent(text.GetString(), text.GetLength());
  dc.TextOut(inner.left + (inner.Width() - extent.cx) / 2, inner.top + (inner.Height() - extent.cy) / 2,
             text.GetString(), text.GetLength());
  dc.SelectObject(old);
}

// --- The buttons ---

BEGIN_MESSAGE_MAP(CBorderButton, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

INT_PTR CBorderButton::OnToolHitTest(CPoint, TOOLINFO* info) const {
  if (!info) return -1;
  info->hwnd = GetSafeHwnd();
  info->uId = UINT_PTR(m_index + 1);
  GetClientRect(&info->rect);
  AfxLoadString(kButtonTips[m_index], info->lpszText);
  return INT_PTR(info->uId);
}

void CBorderButton::OnLButtonDown(UINT, CPoint) { m_down = m_owner && m_owner->acceptsPress(); }

void CBorderButton::OnLButtonUp(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const bool clicked = m_down && client.PtInRect(point);
  m_down = false;
  if (clicked && m_owner) m_owner->OnClickButtons(m_index, !m_pressed);
}

void CBorderButton::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  const bool enabled = IsWindowEnabled();
  DrawFrameControl(&dc, &r, DFC_BUTTON,
                   DFCS_BUTTONPUSH | (m_pressed || m_down ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  const COLORREF dark = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT), light = Lighter(dark);
  Gdiplus::Graphics g(&dc);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
  const auto x = Gdiplus::REAL(r.left + 6), y = Gdiplus::REAL(r.top + 6);
  const auto w = Gdiplus::REAL(r.right - 1 - 12), h = Gdiplus::REAL(r.bottom - 1 - 12);
  Gdiplus::Pen square(ToArgb(m_index == btnOutline ? dark : light), 1.5f);
  if (m_index != btnOutline) square.SetDashStyle(Gdiplus::DashStyleDot);
  g.DrawRectangle(&square, x, y, w, h);
  Gdiplus::SolidBrush corner(ToArgb(dark));
  for (auto [cx, cy] : {std::pair{x, y}, std::pair{x + w, y}, std::pair{x, y + h}, std::pair{x + w, y + h}})
    g.FillRectangle(&corner, cx - 0.5f, cy - 0.5f, 1.2f, 1.2f);
  Gdiplus::Pen side(ToArgb(dark), 1.5f);
  switch (m_index) {
    case btnLeft: g.DrawLine(&side, x, y, x, y + h); break;
    case btnRight: g.DrawLine(&side, x + w, y, x + w, y + h); break;
    case btnTop: g.DrawLine(&side, x, y, x + w, y); break;
    case btnBottom: g.DrawLine(&side, x, y + h, x + w, y + h); break;
    default: break;
  }
}

// --- The control ---

BEGIN_MESSAGE_MAP(CCellBorderCtrl, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

CCellBorderCtrl::~CCellBorderCtrl() = default;

BOOL CCellBorderCtrl::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* placeholder = parent ? parent->GetDlgItem(int(id)) : nullptr;
  if (!placeholder || GetSafeHwnd()) return FALSE;
  CRect rect;
  placeholder->GetWindowRect(&rect);
  parent->ScreenToClient(reinterpret_cast<POINT*>(&rect.left));
  parent->ScreenToClient(reinterpret_cast<POINT*>(&rect.right));
  placeholder->ShowWindow(SW_HIDE);
  if (!Create(nullptr, u"", WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
  m_view = std::make_unique<CBorderView>(this);
  m_view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(), this, UINT(-1));
  for (int index = 0; index < int(m_buttons.size()); ++index) {
    auto& made = m_buttons[size_t(index)];
    made = std::make_unique<CBorderButton>(this, index);
    made->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this, UINT(kFirstButtonId + index));
  }
  ReposCtrls();
  return TRUE;
}

void CCellBorderCtrl::OnSize(UINT, int, int) { ReposCtrls(); }

void CCellBorderCtrl::ReposCtrls() {
  if (!m_view || !m_view->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  const CRect view(client.left + W / 4, client.top, client.right - W / 4, client.bottom - H / 5);
  m_view->MoveWindow(view);
  const int m = m_view->cornerMargin() - 4;
  const auto place = [&](int index, int x, int y) { m_buttons[size_t(index)]->MoveWindow(x, y, kButtonSize, kButtonSize); };
  place(btnLeft, view.left + m, view.bottom + 3);
  place(btnRight, view.right - m - kButtonSize, view.bottom + 3);
  place(btnNone, view.right + 3, view.top + m);
  place(btnOutline, view.right + 3, view.bottom - m - kButtonSize);
  place(btnTop, view.left - 35, view.top + m);
  place(btnBottom, view.left - 35, view.bottom - m - kButtonSize);
}

bool CCellBorderCtrl::GetBoxStyle(CBoxStyle* out) { return m_helper && m_helper->GetBoxStyle(out); }

bool CCellBorderCtrl::GetFieldName(CString* out) { return m_helper && m_helper->GetFieldName(out); }

bool CCellBorderCtrl::acceptsPress() {
  CBoxStyle pen;
  return !m_helper || !m_helper->GetBoxStyle(&pen) || IsUsablePen(pen);
}

void CCellBorderCtrl::SetChildsWindowEnable(bool enable) {
  if (m_view) m_view->EnableWindow(enable);
  for (auto& made : m_buttons)
    if (made) made->EnableWindow(enable);
  if (m_view) m_view->Invalidate();
}

void CCellBorderCtrl::CheckButton(int button, bool pressed) {
  if (button < 0 || button >= int(m_buttons.size()) || !m_buttons[size_t(button)]) return;
  m_buttons[size_t(button)]->setPressed(pressed);
  m_buttons[size_t(button)]->Invalidate();
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_CELL_BORDER_CHANGED, 0, LPARAM(GetDlgCtrlID()));
}

void CCellBorderCtrl::OnClickButtons(int button, bool pressed) {
  if (m_helper) m_helper->OnClickButton(ECellCtrlBtn(button));
  if (!m_view) return;
  if (button == btnNone) {
    for (int edge = EDGE_LEFT; edge <= EDGE_BOTTOM; ++edge) m_view->setEdge(edge, false, true, false);
    m_view->Invalidate();
  } else if (button >= btnLeft && button <= btnBottom) {
    m_view->setEdge(kEdgeOfButton[button], pressed, false, false);
  } else if (button == btnOutline) {
    m_view->setEdge(0, true, false, false);
  }
}

bool CCellBorderCtrl::GetDDXStyleBorder(CEdgeMap* map) const {
  if (!m_view || !map) return false;
  *map = m_view->edges();
  return true;
}

// An edge the view already holds keeps its record, as a first load leaves it.
void CCellBorderCtrl::SetDDXStyleBorder(const CEdgeMap* map) {
  if (!m_view || !map) return;
  m_view->edges().insert(map->begin(), map->end());
  for (const auto& [edge, record] : *map)
    if (edge >= EDGE_LEFT && edge <= EDGE_BOTTOM) m_view->setEdge(edge, true, false, true);
}

// The children themselves: the placeholder the control took the place of keeps its id.
CCellBorderCtrl* CCellBorderCtrl::FromDlgItem(CWnd* parent, int id) {
  if (!parent || !parent->GetSafeHwnd()) return nullptr;
  for (QWidget* child : parent->GetSafeHwnd()->findChildren<QWidget*>()) {
    auto* control = dynamic_cast<CCellBorderCtrl*>(CWnd::FromHandle(child));
    if (control && control->GetDlgCtrlID() == id) return control;
  }
  return nullptr;
}

void DDX_CellBorderStyle(CDataExchange* dx, int id, CEdgeMap& map) {
  CCellBorderCtrl* control = dx ? CCellBorderCtrl::FromDlgItem(dx->m_pDlgWnd, id) : nullptr;
  if (!control) return;
  if (dx->m_bSaveAndValidate) control->GetDDXStyleBorder(&map);
  else control->SetDDXStyleBorder(&map);
}

}  // namespace CellBorderCtrl
