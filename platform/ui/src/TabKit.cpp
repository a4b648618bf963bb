#include "platform/ui/TabKit.h"

#include <algorithm>

#include <QFontMetrics>
#include <QScrollBar>
#include <QWidget>

#include "platform/SysColors.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

namespace {

// The tab window's horizontal scroll bar.
class CTabScrollBar : public CWnd {
public:
  BOOL Make(CWnd* parent, UINT id) {
    AttachOwned(new QScrollBar(Qt::Horizontal, parent->GetSafeHwnd()));
    SetDlgCtrlID(int(id));
    GetSafeHwnd()->show();
    return TRUE;
  }
};

}  // namespace

BEGIN_MESSAGE_MAP(SECTabControl, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

SECTabControl::~SECTabControl() = default;

BOOL SECTabControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, nullptr, style | WS_CHILD, rect, parent, id)) return FALSE;
  Initialize(style);
  return TRUE;
}

void SECTabControl::Initialize(DWORD style) { m_nStyle = int(style & 0xFFFF); }

SECTab* SECTabControl::InsertTab(int index, LPCWSTR label, void* client, int image) {
  auto tab = std::make_unique<SECTab>();
  tab->m_csLabel = label ? label : u"";
  tab->m_pClient = client;
  tab->m_nImage = image;
  const int at = std::clamp(index, 0, GetTabCount());
  SECTab* made = tab.get();
  m_tabs.insert(m_tabs.begin() + at, std::move(tab));
  if (m_nActiveTab >= at && m_nActiveTab >= 0 && GetTabCount() > 1) ++m_nActiveTab;
  RecalcLayout();
  return made;
}

void SECTabControl::DeleteTab(int index) {
  if (index < 0 || index >= GetTabCount()) return;
  m_tabs.erase(m_tabs.begin() + index);
  if (m_nActiveTab == index) {
    m_nActiveTab = -1;
  } else if (m_nActiveTab > index) {
    --m_nActiveTab;
  }
  RecalcLayout();
}

void SECTabControl::DeleteAllTabs() {
  m_tabs.clear();
  m_nActiveTab = -1;
  RecalcLayout();
}

void SECTabControl::ActivateTab(int index) {
  if (index < 0 || index >= GetTabCount()) return;
  m_nActiveTab = index;
  Invalidate(FALSE);
}

void SECTabControl::RecalcLayout() {
  const QFontMetrics metrics(GetSafeHwnd() ? GetSafeHwnd()->font() : QFont());
  int x = 0;
  for (const auto& tab : m_tabs) {
    const QString label = QString::fromUtf16(tab->m_csLabel.GetString(), tab->m_csLabel.GetLength());
    const int width = metrics.horizontalAdvance(label) + 16;
    tab->m_rect = CRect(x, 0, x + width, m_nTabHeight);
    x += width;
  }
  Invalidate(FALSE);
}

void SECTabControl::ProcessLButtonDown(UINT, CPoint point) {
  for (int i = 0; i < GetTabCount(); ++i) {
    if (!m_tabs[size_t(i)]->m_rect.PtInRect(point)) continue;
    if (CWnd* parent = GetParent()) {
      parent->SendMessage(TCM_TABSEL, WPARAM(i), 0);
    } else {
      ActivateTab(i);
    }
    return;
  }
}

void SECTabControl::OnLButtonDown(UINT flags, CPoint point) { ProcessLButtonDown(flags, point); }

void SECTabControl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < GetTabCount(); ++i) {
    const SECTab& tab = *m_tabs[size_t(i)];
    CRect face = tab.m_rect;
    face.DeflateRect(1, 1);
    dc.FillSolidRect(&face, GetSysColor(i == m_nActiveTab ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.FillSolidRect(tab.m_rect.right - 1, tab.m_rect.top, 1, tab.m_rect.Height(), GetSysColor(COLOR_BTNSHADOW));
    dc.ExtTextOut(tab.m_rect.left + 8, tab.m_rect.top + 2, ETO_CLIPPED, &tab.m_rect, tab.m_csLabel.GetString(),
                  UINT(tab.m_csLabel.GetLength()));
  }
}

BEGIN_MESSAGE_MAP(SECTabWnd, CWnd)
ON_MESSAGE(TCM_TABSEL, OnTabSelect)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL SECTabWnd::Create(CWnd* parent, DWORD style, UINT id) {
  if (!CWnd::Create(nullptr, nullptr, style | WS_CHILD, CRect(), parent, id)) return FALSE;
  m_hSizerCursor = LoadCursor(nullptr, IDC_SIZEWE);
  auto scrollBar = std::make_unique<CTabScrollBar>();
  scrollBar->Make(this, AFX_IDW_HSCROLL_FIRST);
  m_pScrollBar = std::move(scrollBar);
  return CreateTabCtrl(WS_VISIBLE, 1);
}

BOOL SECTabWnd::CreateTabCtrl(DWORD style, UINT id) {
  m_pTabCtrl = std::make_unique<SECTabControl>();
  return m_pTabCtrl->Create(style | WS_CHILD, CRect(), this, id);
}

SECTab* SECTabWnd::AddTab(CWnd* wnd, LPCWSTR label) {
  if (!m_pTabCtrl || !wnd || !wnd->GetSafeHwnd()) return nullptr;
  wnd->GetSafeHwnd()->setParent(GetSafeHwnd());
  wnd->ShowWindow(SW_HIDE);
  SECTab* tab = m_pTabCtrl->AddTab(label, wnd);
  if (m_pTabCtrl->GetActiveTab() < 0) ActivateTab(0);
  RecalcLayout();
  return tab;
}

void SECTabWnd::RemoveTab(CWnd* wnd) {
  for (int i = 0; i < GetTabCount(); ++i) {
    if (GetTabWnd(i) != wnd) continue;
    const bool active = m_pTabCtrl->GetActiveTab() == i;
    m_pTabCtrl->DeleteTab(i);
    if (active && GetTabCount() > 0) ActivateTab(std::min(i, GetTabCount() - 1));
    RecalcLayout();
    return;
  }
}

CWnd* SECTabWnd::GetTabWnd(int index) const {
  if (!m_pTabCtrl || index < 0 || index >= GetTabCount()) return nullptr;
  return static_cast<CWnd*>(m_pTabCtrl->GetTab(index).m_pClient);
}

BOOL SECTabWnd::GetActiveTab(CWnd*& wnd) const {
  wnd = m_pTabCtrl ? GetTabWnd(m_pTabCtrl->GetActiveTab()) : nullptr;
  return wnd != nullptr;
}

BOOL SECTabWnd::ActivateTab(CWnd* wnd, int index) {
  if (!m_pTabCtrl || index < 0 || index >= GetTabCount() || GetTabWnd(index) != wnd) return FALSE;
  CWnd* previous = nullptr;
  GetActiveTab(previous);
  m_pTabCtrl->ActivateTab(index);
  if (previous && previous != wnd) previous->ShowWindow(SW_HIDE);
  RecalcLayout();
  if (wnd) wnd->ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL SECTabWnd::ActivateTab(CWnd* wnd) {
  for (int i = 0; i < GetTabCount(); ++i)
    if (GetTabWnd(i) == wnd) return ActivateTab(wnd, i);
  return FALSE;
}

BOOL SECTabWnd::ActivateTab(int index) { return ActivateTab(GetTabWnd(index), index); }

LRESULT SECTabWnd::OnTabSelect(WPARAM index, LPARAM) {
  ActivateTab(int(index));
  return 0;
}

CRect SECTabWnd::GetSizerRect() const {
  if (!m_bShowSizer || !m_pTabCtrl || (m_dwTabStyle & kTabsOnTop)) return CRect();
  CRect client;
  GetClientRect(&client);
  const int height = m_pTabCtrl->m_nTabHeight;
  return CRect(m_nTabAreaWidth, client.bottom - height, m_nTabAreaWidth + kSizerWidth, client.bottom);
}

void SECTabWnd::SetTabStyle(DWORD style) {
  m_dwTabStyle = style;
  if (m_pScrollBar) m_pScrollBar->ShowWindow(style & kTabsOnTop ? SW_HIDE : SW_SHOW);
  RecalcLayout();
}

void SECTabWnd::RecalcLayout() {
  if (!m_pTabCtrl || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int height = m_pTabCtrl->m_nTabHeight;
  CWnd* active = nullptr;
  if (m_dwTabStyle & kTabsOnTop) {
    m_pTabCtrl->MoveWindow(0, 0, client.Width(), height);
    if (GetActiveTab(active)) active->MoveWindow(0, height, client.Width(), std::max<int>(0, client.Height() - height));
    return;
  }
  const int bottom = std::max<int>(0, client.bottom - height);
  m_pTabCtrl->MoveWindow(0, bottom, m_nTabAreaWidth, height);
  const int scrollLeft = m_nTabAreaWidth + (m_bShowSizer ? kSizerWidth : 0);
  if (m_pScrollBar) m_pScrollBar->MoveWindow(scrollLeft, bottom, std::max<int>(0, client.right - scrollLeft), height);
  if (GetActiveTab(active)) active->MoveWindow(0, 0, client.Width(), bottom);
}

void SECTabWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void SECTabWnd::OnLButtonDown(UINT, CPoint point) {
  if (!GetSizerRect().PtInRect(point)) return;
  m_bSizing = TRUE;
  m_nGrabOffset = point.x - m_nTabAreaWidth;
  SetCapture(GetSafeHwnd());
}

void SECTabWnd::OnMouseMove(UINT, CPoint point) {
  if (m_bSizing) {
    CRect client;
    GetClientRect(&client);
    m_nTabAreaWidth = std::clamp<int>(point.x - m_nGrabOffset, 0, std::max<int>(0, client.Width() - kSizerWidth));
    RecalcLayout();
    return;
  }
  m_bSizerHover = GetSizerRect().PtInRect(point);
}

void SECTabWnd::OnLButtonUp(UINT, CPoint) {
  if (!m_bSizing) return;
  m_bSizing = FALSE;
  ReleaseCapture();
}

BOOL SECTabWnd::OnSetCursor(CWnd*, UINT, UINT) {
  if (!m_bSizerHover && !m_bSizing) return FALSE;
  ::SetCursor(m_hSizerCursor);
  return TRUE;
}
