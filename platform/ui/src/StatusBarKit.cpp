#include "platform/ui/StatusBarKit.h"

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/ScrollView.h"

namespace {

// Each pane's border takes 3 pixels on either side; panes are 2 pixels apart and 2 below the top.
constexpr int kPaneBorder = 6, kGap = 2, kTop = 2;

}  // namespace

BEGIN_MESSAGE_MAP(SECStatusBar, CControlBar)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL SECStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALIGN_ANY;
  const CSize size = CalcFixedLayout(FALSE, TRUE);
  return CWnd::Create(nullptr, nullptr, style & ~CBRS_ALIGN_ANY, CRect(0, 0, 0, size.cy), parent, id);
}

BOOL SECStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.assign(size_t(std::max(count, 0)), Pane());
  CDC measure;
  measure.CreateCompatibleDC(nullptr);
  for (int i = 0; i < count; ++i) {
    Pane& pane = m_panes[size_t(i)];
    pane.id = ids[i];
    if (pane.id != ID_SEPARATOR && !AfxLoadString(pane.id, pane.text)) return FALSE;
    pane.width = measure.GetTextExtent(pane.text.GetString(), pane.text.GetLength()).cx;
  }
  if (count > 0 && ids[0] == ID_SEPARATOR) m_panes[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
  Invalidate();
  return TRUE;
}

int SECStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == id) return int(i);
  return -1;
}

UINT SECStatusBar::GetItemID(int index) const { return m_panes.at(size_t(index)).id; }

void SECStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  const Pane& pane = m_panes.at(size_t(index));
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void SECStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  Pane& pane = m_panes.at(size_t(index));
  pane.id = id;
  pane.style = style;
  pane.width = width;
  Invalidate();
}

UINT SECStatusBar::GetPaneStyle(int index) const { return m_panes.at(size_t(index)).style; }

// Every idle step sets styles and texts again: only a change repaints.
void SECStatusBar::SetPaneStyle(int index, UINT style) {
  UINT& current = m_panes.at(size_t(index)).style;
  if (current == style) return;
  current = style;
  Invalidate();
}

CString SECStatusBar::GetPaneText(int index) const { return m_panes.at(size_t(index)).text; }

BOOL SECStatusBar::SetPaneText(int index, LPCWSTR text) {
  if (index < 0 || index >= GetCount()) return FALSE;
  const CString value = text ? CString(text) : CString();
  CString& current = m_panes[size_t(index)].text;
  if (current == value) return TRUE;
  current = value;
  Invalidate();
  return TRUE;
}

namespace {

// The update of one pane.
class SECStatusCmdUI : public CCmdUI {
public:
  explicit SECStatusCmdUI(SECStatusBar& bar) : m_bar(bar) { m_pOther = &bar; }
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    const UINT style = m_bar.GetPaneStyle(int(m_nIndex)) & ~SBPS_DISABLED;
    m_bar.SetPaneStyle(int(m_nIndex), on ? style : style | SBPS_DISABLED);
  }
  void SetCheck(int check) override {
    const UINT style = m_bar.GetPaneStyle(int(m_nIndex)) & ~SBPS_POPOUT;
    m_bar.SetPaneStyle(int(m_nIndex), check ? style | SBPS_POPOUT : style);
  }
  void SetText(LPCWSTR text) override { m_bar.SetPaneText(int(m_nIndex), text); }

private:
  SECStatusBar& m_bar;
};

}  // namespace

void SECStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  SECStatusCmdUI state(*this);
  for (int i = 0; i < GetCount(); ++i) {
    state.m_nIndex = UINT(i);
    state.m_nID = GetItemID(i);
    if (CCmdTarget::OnCmdMsg(state.m_nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr)) continue;
    // A pane is never disabled for want of a handler: most panes show what the program sets.
    state.DoUpdate(target, FALSE);
  }
}

void SECStatusBar::GetItemRect(int index, RECT* rect) const {
  *rect = RECT{};
  if (index < 0 || index >= GetCount()) return;
  CRect client;
  GetClientRect(&client);
  int extra = client.Width() + kGap;
  for (const Pane& pane : m_panes) extra -= pane.width + kPaneBorder + kGap;
  int left = client.left;
  for (int i = 0; i <= index; ++i) {
    const Pane& pane = m_panes[size_t(i)];
    int width = pane.width + kPaneBorder;
    if (pane.style & SBPS_STRETCH) width += std::max(extra, 0);
    if (i == index) *rect = RECT{left, client.top + kTop, left + width, client.bottom};
    left += width + kGap;
  }
}

CSize SECStatusBar::CalcFixedLayout(BOOL stretch, BOOL) {
  CDC measure;
  measure.CreateCompatibleDC(nullptr);
  return CSize(stretch ? 32767 : 0, measure.GetTextExtent(u"Ay", 2).cy + 2 * kTop + 2);
}

CSize SECStatusBar::CalcDynamicLayout(int length, DWORD) {
  CSize size = CalcFixedLayout(TRUE, TRUE);
  if (length > 0) size.cx = length;
  return size;
}

void SECStatusBar::DrawItem(DRAWITEMSTRUCT*) {}

void SECStatusBar::DrawPane(CDC& dc, int index, const CRect& rect) const {
  const Pane& pane = m_panes[size_t(index)];
  if (!(pane.style & SBPS_NOBORDERS)) {
    dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
  }
  if (pane.style & SBPS_DISABLED) return;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc.TextOut(rect.left + 3, rect.top + 1, pane.text.GetString(), pane.text.GetLength());
}

void SECStatusBar::OnPaint() {
  CPaintDC dc(this);
  WindowProc(WM_ERASEBKGND, WPARAM(&dc), 0);
  for (int i = 0; i < GetCount(); ++i) {
    CRect rect;
    GetItemRect(i, &rect);
    if (!(m_panes[size_t(i)].style & SBPS_OWNERDRAW)) {
      DrawPane(dc, i, rect);
      continue;
    }
    DRAWITEMSTRUCT item{};
    item.CtlID = UINT(GetDlgCtrlID());
    item.itemID = UINT(i);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = GetSafeHwnd();
    item.hDC = &dc;
    item.rcItem = rect;
    const int saved = dc.SaveDC();
    DrawItem(&item);
    dc.RestoreDC(saved);
  }
}

void SECStatusBar::OnSize(UINT, int, int) { Invalidate(); }
