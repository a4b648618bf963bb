#include "platform/ui/DockingKit.h"

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/PaintDC.h"

void SECDockBar::LayoutBars() {
  for (int start = 0; start < int(m_arrBars.size()); ++start) {
    if (!m_arrBars[size_t(start)]) continue;
    int countA = 0, countB = 0;
    NormalizeRow(start, nullptr, countA, countB);
    while (start < int(m_arrBars.size()) && m_arrBars[size_t(start)]) ++start;
  }
  CDockBar::LayoutBars();
}

void SECDockBar::NormalizeRow(int, CControlBar*, int& countA, int& countB) { countA = countB = 0; }

int SECDockBar::RowStart(CControlBar* bar) const {
  const auto found = std::find(m_arrBars.begin(), m_arrBars.end(), bar);
  if (!bar || found == m_arrBars.end()) return -1;
  int start = int(found - m_arrBars.begin());
  while (start > 0 && m_arrBars[size_t(start - 1)]) --start;
  return start;
}

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

SECControlBar::SECControlBar() { m_dwStyle = CBRS_ALIGN_LEFT | CBRS_SIZE_DYNAMIC; }

BOOL SECControlBar::Create(CWnd* parent, LPCWSTR title, DWORD style, DWORD exStyle, UINT id) {
  m_dwStyle = style & 0xFFFF;
  m_dwExStyle = exStyle;
  return CWnd::Create(nullptr, title, (style & WS_VISIBLE) | WS_CHILD, CRect(0, 0, m_szFloat.cx, m_szFloat.cy),
                      parent, id);
}

CSize SECControlBar::CalcDynamicLayout(int length, DWORD mode) {
  if (mode & LM_MRUWIDTH) return m_szFloat;
  const bool horz = (mode & LM_HORZDOCK) || ((mode & LM_HORZ) && !(mode & LM_VERTDOCK));
  const int along = length > 0 ? std::max(1, int(float(length) * m_fRowShare)) : horz ? m_szFloat.cx : m_szFloat.cy;
  return horz ? CSize(along, m_nDockSize) : CSize(m_nDockSize, along);
}

CSize SECControlBar::CalcFixedLayout(BOOL, BOOL horz) {
  return CalcDynamicLayout(-1, horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
}

CRect SECControlBar::GetCaptionRect() const {
  if (IsFloating()) return CRect();
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(1, 1);
  if (m_dwStyle & CBRS_ORIENT_HORZ) return CRect(client.left, client.top, client.left + kGripperSize, client.bottom);
  return CRect(client.left, client.top, client.right, client.top + kGripperSize);
}

void SECControlBar::CalcInsideRect(CRect& rect, BOOL) const {
  rect.left += m_cxLeftBorder;
  rect.right -= m_cxRightBorder;
  rect.top += m_cyTopBorder;
  rect.bottom -= m_cyBottomBorder;
  if (IsFloating()) return;
  if (m_dwStyle & CBRS_ORIENT_HORZ) {
    rect.left += kGripperSize;
  } else {
    rect.top += kGripperSize;
  }
}

void SECControlBar::DrawGripper(CDC* dc, const CRect& strip) {
  dc->FillSolidRect(&strip, GetSysColor(COLOR_BTNFACE));
  const CString text = GetWindowText();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc->ExtTextOut(strip.left + 2, strip.top + 1, ETO_CLIPPED, &strip, text.GetString(), UINT(text.GetLength()));
}

void SECControlBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  if (const CRect strip = GetCaptionRect(); !strip.IsRectEmpty()) DrawGripper(&dc, strip);
}

void SECControlBar::OnLButtonDown(UINT, CPoint point) {
  if (!m_pDockContext || !GetCaptionRect().PtInRect(point)) return;
  ClientToScreen(&point);
  m_pDockContext->StartDrag(point);
}

void SECControlBar::OnLButtonDblClk(UINT, CPoint point) {
  if (m_pDockContext && GetCaptionRect().PtInRect(point)) m_pDockContext->ToggleDocking();
}

void SECMDIFrameWnd::DockControlBarEx(CControlBar* bar, UINT dockBarId, int column, int row, float share, int size) {
  CDockBar* dockBar = GetDockBar(dockBarId);
  if (!bar || !dockBar || !bar->GetSafeHwnd()) return;
  if (auto* sized = dynamic_cast<SECControlBar*>(bar)) {
    sized->m_fRowShare = share > 0 ? share : 1.0f;
    if (size > 0) sized->m_nDockSize = size;
  }
  DockControlBar(bar, dockBar);
  dockBar->RemoveControlBar(bar);
  bar->m_pDockBar = dockBar;
  dockBar->InsertBar(bar, column, row);
  dockBar->LayoutBars();
}
