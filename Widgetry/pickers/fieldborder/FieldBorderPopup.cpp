#include "Widgetry/FieldBorderPopup.h"

#include <algorithm>
#include <array>

#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/ui/PaintDC.h"

namespace {

constexpr int kCell = 22, kPitch = 26, kInset = 4;
constexpr std::array<int, 9> kReadingOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, 9> kColumnOrder = {0, 3, 6, 1, 4, 7, 2, 5, 8};

COLORREF Tint() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto lift = [](int c) { return BYTE(c + (255 - c) * 4 / 5); };
  return RGB(lift(GetRValue(face)), lift(GetGValue(face)), lift(GetBValue(face)));
}

void FrameCell(CDC* dc, const CRect& r, COLORREF colour) {
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

Gdiplus::Color ToColor(COLORREF c, BYTE alpha = 255) {
  return Gdiplus::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

bool DrawFldBorderButton(CDC* dc, int type, const CRect& rect, int state, bool highlight) {
  if (!dc) return false;
  using namespace Gdiplus;
  const COLORREF line = (state & 0x100) ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
  auto up = [](int c) { return BYTE(std::min(255, c + 70)); };
  const COLORREF light = RGB(up(GetRValue(line)), up(GetGValue(line)), up(GetBValue(line)));
  Graphics g(dc);
  // The default offset is the plain one: pixel centres on whole coordinates.
  g.SetPixelOffsetMode(PixelOffsetModeDefault);
  Pen dotted(ToColor(light), 1.5f);
  dotted.SetDashStyle(DashStyleDot);
  Pen solid(ToColor(line), 1.5f);
  Pen heavy(ToColor(line), 2.0f);
  const int dx = rect.Width() / 6, dy = rect.Height() / 6;
  const REAL x = REAL(rect.left + dx), y = REAL(rect.top + dy);
  const REAL w = REAL(rect.Width() - 2 * dx), h = REAL(rect.Height() - 2 * dy);
  g.DrawRectangle(type == eFldBorderAll ? &solid : &dotted, x, y, w, h);
  SolidBrush corner(ToColor(line));
  for (auto [cx, cy] : {std::pair{x, y}, std::pair{x + w, y}, std::pair{x, y + h}, std::pair{x + w, y + h}})
    g.FillRectangle(&corner, cx - 0.5f, cy - 0.5f, 1.2f, 1.2f);
  auto cross = [&](Pen* pen) {
    g.DrawLine(pen, x + w / 2, y, x + w / 2, y + h);
    g.DrawLine(pen, x, y + h / 2, x + w, y + h / 2);
  };
  switch (type) {
    case eFldBorderTop: g.DrawLine(&solid, x, y, x + w, y); break;
    case eFldBorderBottom: g.DrawLine(&solid, x, y + h, x + w, y + h); break;
    case eFldBorderLeft: g.DrawLine(&solid, x, y, x, y + h); break;
    case eFldBorderRight: g.DrawLine(&solid, x + w, y, x + w, y + h); break;
    case eFldBorderTopBottom:
      g.DrawLine(&solid, x, y + h, x + w, y + h);
      g.DrawLine(&solid, x, y, x + w, y);
      break;
    case eFldBorderAll: cross(&solid); break;
    case eFldBorderOutside:
      cross(&dotted);
      g.DrawRectangle(&solid, x, y, w, h);
      break;
    case eFldBorderDoubleOutside:
      cross(&dotted);
      g.DrawRectangle(&heavy, x, y, w, h);
      break;
    default: break;
  }
  if (highlight) {
    SolidBrush lift(Color(60, 255, 255, 255));
    g.FillRectangle(&lift, REAL(rect.left), REAL(rect.top), REAL(rect.Width()), REAL(rect.Height()));
  }
  return true;
}

BEGIN_MESSAGE_MAP(CFieldBorderPopup, CPopupBase)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CFieldBorderPopup::CFieldBorderPopup(IFieldsBorderSink* sink, CPoint point, CWnd* parent, EFieldBorderType type)
    : m_sink(sink), m_point(point), m_parent(parent), m_opening(type), m_current(type), m_focused(type) {}

CFieldBorderPopup::~CFieldBorderPopup() = default;

CString CFieldBorderPopup::GetTooltip(int type) {
  return type >= 0 && type <= 8 ? WidgetryString(UINT(5650 + type)) : CString();
}

bool CFieldBorderPopup::Create() {
  if (!m_parent || !m_parent->GetSafeHwnd()) return false;
  if (!CreatePopup(CRect(m_point.x, m_point.y, m_point.x + 84, m_point.y + 84), m_parent, false, false)) return false;
  SetWindowSize();
  ShowWindow(SW_SHOW);
  return true;
}

void CFieldBorderPopup::SetWindowSize() {
  CRect last;
  GetRectByType(&last, 8);
  CRect window(m_point.x, m_point.y, m_point.x + last.right + 6, m_point.y + last.bottom + 6);
  ClipWindowRect(window);
  MoveWindow(window, TRUE);
}

bool CFieldBorderPopup::GetRectByType(CRect* rect, int type) {
  if (!rect || type < 0 || type > 8) return false;
  const int left = kPitch * (type % 3) + kInset, top = kPitch * (type / 3) + kInset;
  *rect = CRect(left, top, left + kCell, top + kCell);
  return true;
}

bool CFieldBorderPopup::PointerAllocate(CPoint point) {
  for (int type = 0; type <= 8; ++type) {
    CRect r;
    GetRectByType(&r, type);
    if (r.PtInRect(point)) {
      m_focused = type;
      return true;
    }
  }
  return false;
}

void CFieldBorderPopup::FocusSwitcher(bool columnOrder, int steps) {
  const auto& order = columnOrder ? kColumnOrder : kReadingOrder;
  const int at = int(std::find(order.begin(), order.end(), m_focused) - order.begin());
  const int n = int(order.size());
  m_focused = order[size_t((((at + steps) % n) + n) % n)];
  OnActionDo(1);
}

bool CFieldBorderPopup::OnActionDo(int flags) {
  // A closing popup has reported (or not) for good.
  if (!GetSafeHwnd() || m_closing) return false;
  if ((flags & 1) && m_current != m_focused) {
    m_current = m_focused;
    Invalidate(FALSE);
  } else if (flags & 1) {
    Invalidate(FALSE);
  }
  if ((flags & 2) && m_sink) m_sink->onFieldBorderSelected(EFieldBorderType(m_current));
  if (flags & 4) {
    m_closing = true;
    ShowWindow(SW_HIDE);
    PostMessage(UM_DESTROY, 0, 0);
  }
  return true;
}

BOOL CFieldBorderPopup::PreTranslateMessage(MSG* message) { return CPopupBase::PreTranslateMessage(message); }

INT_PTR CFieldBorderPopup::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  for (int type = 0; type <= 8; ++type) {
    CRect r;
    GetRectByType(&r, type);
    if (!r.PtInRect(point)) continue;
    if (info) {
      info->uId = UINT_PTR(type + 1);
      info->rect = r;
      info->lpszText = GetTooltip(type);
    }
    return type + 1;
  }
  return -1;
}

void CFieldBorderPopup::OnKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_RETURN:
    case VK_SPACE: OnActionDo(1 | 2 | 4); break;
    case VK_ESCAPE: OnActionDo(4); break;
    case VK_RIGHT: GoToTheRight(); break;
    case VK_LEFT: GoToTheLeft(); break;
    case VK_DOWN: GoToTheBottom(); break;
    case VK_UP: GoToTheTop(); break;
    default: break;
  }
}

void CFieldBorderPopup::OnMouseMove(UINT, CPoint point) {
  if (PointerAllocate(point)) OnActionDo(1);
}

void CFieldBorderPopup::OnLButtonUp(UINT, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  if (m_auxRect.PtInRect(screen)) return;
  CRect window;
  GetWindowRect(&window);
  if (window.PtInRect(screen) && PointerAllocate(point)) OnActionDo(1 | 2 | 4);
  else OnActionDo(4);
}

void CFieldBorderPopup::OnClose() {
  if (GetSafeHwnd() && IsWindowVisible()) OnActionDo(4);
}

void CFieldBorderPopup::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(50, 50, 50));
  CRect inner(client);
  inner.DeflateRect(1, 1);
  dc.FillSolidRect(&inner, Tint());
  for (int type = 0; type <= 8; ++type) DrawCellXP(&dc, type);
}

void CFieldBorderPopup::DrawCellXP(CDC* dc, int type) {
  CRect r;
  if (!GetRectByType(&r, type)) return;
  const bool opening = type == m_opening, focused = type == m_focused;
  if (opening || focused) {
    dc->FillSolidRect(&r, opening ? (focused ? RGB(132, 146, 181) : RGB(181, 190, 214)) : RGB(214, 215, 222));
    FrameCell(dc, r, RGB(8, 36, 107));
  }
  DrawFldBorderButton(dc, type, r, 0, focused);
}
