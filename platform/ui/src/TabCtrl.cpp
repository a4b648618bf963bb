#include "platform/ui/TabCtrl.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/PaintDC.h"

namespace {

constexpr int kTabHeight = 20, kTextRoom = 16;

}  // namespace

BEGIN_MESSAGE_MAP(CTabCtrl, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, nullptr, style | WS_CHILD, rect, parent, id)) return FALSE;
  m_style = style;
  GetSafeHwnd()->setFocusPolicy(Qt::StrongFocus);
  return TRUE;
}

int CTabCtrl::InsertItem(int index, LPCWSTR text) {
  if (index < 0) return -1;
  const int at = std::min(index, GetItemCount());
  m_items.insert(m_items.begin() + at, CString(text ? text : u""));
  if (m_current < 0) {
    m_current = 0;
  } else if (m_current >= at) {
    ++m_current;
  }
  Layout();
  return at;
}

CString CTabCtrl::GetItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[size_t(index)] : CString();
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
  if (index < 0 || index >= GetItemCount() || !rect) return FALSE;
  *rect = m_places[size_t(index)];
  return TRUE;
}

int CTabCtrl::HitTest(CPoint point) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (m_places[size_t(i)].PtInRect(point)) return i;
  }
  return -1;
}

void CTabCtrl::Layout() {
  const QFontMetrics metrics(GetSafeHwnd() ? GetSafeHwnd()->font() : QFont());
  m_places.clear();
  int x = 0;
  for (const CString& text : m_items) {
    const int width = metrics.horizontalAdvance(QString::fromUtf16(text.GetString(), text.GetLength())) + kTextRoom;
    m_places.emplace_back(x, 0, x + width, kTabHeight);
    x += width;
  }
  Invalidate(FALSE);
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != TCM_SETCURSEL) return CWnd::DefWindowProc(message, wParam, lParam);
  const int index = int(wParam);
  if (index < 0 || index >= GetItemCount()) return -1;
  const int previous = m_current;
  m_current = index;
  Invalidate(FALSE);
  return previous;
}

LRESULT CTabCtrl::Notify(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  NMHDR header{GetSafeHwnd(), UINT_PTR(GetDlgCtrlID()), code};
  return parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&header));
}

bool CTabCtrl::SelectNotifying(int index) {
  if (index < 0 || index >= GetItemCount() || index == m_current) return false;
  if (OnSelChanging() || Notify(TCN_SELCHANGING)) return false;
  m_current = index;
  Invalidate(FALSE);
  Notify(TCN_SELCHANGE);
  return true;
}

void CTabCtrl::OnLButtonDown(UINT, CPoint point) {
  m_lastPress = point;
  SetFocus();
  SelectNotifying(HitTest(point));
}

void CTabCtrl::OnKeyDown(UINT key, UINT, UINT) {
  if (key == VK_LEFT) SelectNotifying(m_current - 1);
  if (key == VK_RIGHT) SelectNotifying(m_current + 1);
}

void CTabCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < GetItemCount(); ++i) {
    if (!(m_style & TCS_OWNERDRAWFIXED)) {
      DrawDefault(dc, i);
      continue;
    }
    DRAWITEMSTRUCT item{ODT_TAB, UINT(GetDlgCtrlID()), UINT(i), ODA_DRAWENTIRE,
                        UINT(i == m_current ? ODS_SELECTED : 0), GetSafeHwnd(), &dc, m_places[size_t(i)], 0};
    DrawItem(&item);
  }
}

void CTabCtrl::DrawItem(DRAWITEMSTRUCT* item) { DrawDefault(*item->hDC, int(item->itemID)); }

void CTabCtrl::DrawDefault(CDC& dc, int index) {
  const CRect& place = m_places[size_t(index)];
  CRect face = place;
  face.DeflateRect(1, 1);
  dc.FillSolidRect(&face, GetSysColor(index == m_current ? COLOR_WINDOW : COLOR_BTNFACE));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  const CString& text = m_items[size_t(index)];
  dc.ExtTextOut(place.left + kTextRoom / 2, place.top + 3, ETO_CLIPPED, &place, text.GetString(), UINT(text.GetLength()));
}
