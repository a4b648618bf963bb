#include "platform/ui/DockingKit.h"

#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Tracker.h"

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

namespace {

bool IsShown(const CControlBar* bar) { return bar && bar->GetSafeHwnd() && !bar->GetSafeHwnd()->isHidden(); }

// A rectangle's sides across the rows of a dock bar whose rows run along x (horz) or y.
int NearAcrossRows(const CRect& rect, bool horz) { return horz ? rect.top : rect.left; }
int FarAcrossRows(const CRect& rect, bool horz) { return horz ? rect.bottom : rect.right; }

}  // namespace

BEGIN_MESSAGE_MAP(SECDockBar, CDockBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CControlBar* SECDockBar::VisibleBefore(size_t index) const {
  for (size_t i = index; i-- > 0 && m_arrBars[i];)
    if (IsShown(m_arrBars[i])) return m_arrBars[i];
  return nullptr;
}

int SECDockBar::SpaceBefore(size_t index) const {
  if (IsFloatingDockBar() || index >= m_arrBars.size()) return 0;
  const bool sizing = dynamic_cast<SECControlBar*>(m_arrBars[index]) != nullptr;
  return sizing && dynamic_cast<SECControlBar*>(VisibleBefore(index)) ? kSplitterSize : 0;
}

int SECDockBar::SpaceBesideRow(size_t rowStart) const {
  if (IsFloatingDockBar()) return 0;
  for (size_t i = rowStart; i < m_arrBars.size() && m_arrBars[i]; ++i)
    if (IsShown(m_arrBars[i]) && dynamic_cast<SECControlBar*>(m_arrBars[i])) return kSplitterSize;
  return 0;
}

bool SECDockBar::RowExtent(size_t rowStart, int& nearSide, int& farSide, bool sizingOnly) const {
  bool any = false;
  for (size_t i = rowStart; i < m_arrBars.size() && m_arrBars[i]; ++i) {
    if (!IsShown(m_arrBars[i]) || (sizingOnly && !dynamic_cast<SECControlBar*>(m_arrBars[i]))) continue;
    const CRect place = PlaceOf(m_arrBars[i]);
    const int barNear = NearAcrossRows(place, IsHorzDockBar()), barFar = FarAcrossRows(place, IsHorzDockBar());
    nearSide = any ? std::min(nearSide, barNear) : barNear;
    farSide = any ? std::max(farSide, barFar) : barFar;
    any = true;
  }
  return any;
}

int SECDockBar::RowEdge(const Splitter& splitter) const {
  const bool horz = IsHorzDockBar();
  return ViewsBeforeRows() ? FarAcrossRows(splitter.rect, horz) : NearAcrossRows(splitter.rect, horz);
}

int SECDockBar::RowThickness(const Splitter& splitter) const {
  int nearSide = 0, farSide = 0;
  return RowExtent(splitter.index, nearSide, farSide, true) ? farSide - nearSide : 0;
}

CRect SECDockBar::PlaceOf(CControlBar* bar) const {
  CRect place;
  bar->GetWindowRect(&place);
  ScreenToClient(reinterpret_cast<POINT*>(&place.left));
  ScreenToClient(reinterpret_cast<POINT*>(&place.right));
  return place;
}

std::vector<SECDockBar::Splitter> SECDockBar::GetSplitters() const {
  std::vector<Splitter> splitters;
  for (size_t i = 0; i < m_arrBars.size(); ++i) {
    if (!IsShown(m_arrBars[i]) || SpaceBefore(i) == 0) continue;
    const CRect before = PlaceOf(VisibleBefore(i)), after = PlaceOf(m_arrBars[i]);
    Splitter splitter;
    splitter.index = i;
    splitter.rect = IsHorzDockBar() ? CRect(before.right, std::min(before.top, after.top), after.left,
                                            std::max(before.bottom, after.bottom))
                                    : CRect(std::min(before.left, after.left), before.bottom,
                                            std::max(before.right, after.right), after.top);
    splitters.push_back(splitter);
  }
  CRect client;
  GetClientRect(&client);
  for (size_t start = 0; start < m_arrBars.size(); ++start) {
    int nearSide = 0, farSide = 0;
    if (!m_arrBars[start] || (start > 0 && m_arrBars[start - 1]) || SpaceBesideRow(start) == 0 ||
        !RowExtent(start, nearSide, farSide))
      continue;
    const int from = ViewsBeforeRows() ? nearSide - kSplitterSize : farSide, to = from + kSplitterSize;
    Splitter splitter;
    splitter.index = start;
    splitter.acrossRows = true;
    splitter.rect = IsHorzDockBar() ? CRect(client.left, from, client.right, to) : CRect(from, client.top, to, client.bottom);
    splitters.push_back(splitter);
  }
  return splitters;
}

void SECDockBar::CalcTrackingLimits(Splitter* splitter) {
  if (splitter && splitter->acrossRows) {
    const int edge = RowEdge(*splitter), thickness = RowThickness(*splitter);
    splitter->lowest = ViewsBeforeRows() ? edge - kSplitterSize : edge - thickness;
    splitter->highest = ViewsBeforeRows() ? edge + thickness : edge + kSplitterSize;
    return;
  }
  if (!splitter || splitter->index >= m_arrBars.size() || !VisibleBefore(splitter->index)) return;
  splitter->lowest = Near(PlaceOf(VisibleBefore(splitter->index)));
  splitter->highest = Far(PlaceOf(m_arrBars[splitter->index]));
}

int SECDockBar::DragPlace(const Splitter& splitter, CPoint point) const {
  ClientToScreen(&point);
  point.x -= m_pressOrigin.x;
  point.y -= m_pressOrigin.y;
  return splitter.acrossRows ? Across(point) : Along(point);
}

void SECDockBar::CountBarsBeside(const Splitter& splitter, int& before, int& after) const {
  before = after = 0;
  for (size_t i = splitter.index; i-- > 0 && m_arrBars[i];) before += IsShown(m_arrBars[i]);
  for (size_t i = splitter.index; i < m_arrBars.size() && m_arrBars[i]; ++i) after += IsShown(m_arrBars[i]);
}

const SECDockBar::Splitter* SECDockBar::SplitterAt(CPoint point, std::vector<Splitter>& splitters) const {
  splitters = GetSplitters();
  for (const Splitter& splitter : splitters)
    if (splitter.rect.PtInRect(point)) return &splitter;
  return nullptr;
}

void SECDockBar::OnLButtonDown(UINT, CPoint point) {
  std::vector<Splitter> splitters;
  const Splitter* pressed = SplitterAt(point, splitters);
  if (!pressed) return;
  m_tracked = *pressed;
  CalcTrackingLimits(&*m_tracked);
  m_pressOrigin = CPoint(0, 0);
  ClientToScreen(&m_pressOrigin);
  const bool horz = IsHorzDockBar();
  m_nGrab = DragPlace(*m_tracked, point) -
            (m_tracked->acrossRows ? NearAcrossRows(m_tracked->rect, horz) : Near(m_tracked->rect));
  m_nRowThickness = m_tracked->acrossRows ? RowThickness(*m_tracked) : 0;
  SetCapture(GetSafeHwnd());
}

void SECDockBar::OnMouseMove(UINT, CPoint point) {
  if (!m_tracked) return;
  const int lowest = m_tracked->lowest, highest = std::max(lowest, m_tracked->highest - kSplitterSize);
  const int nearEdge = std::clamp(DragPlace(*m_tracked, point) - m_nGrab, lowest, highest);
  if (m_tracked->acrossRows) {
    MoveRowSplitter(*m_tracked, nearEdge);
  } else {
    MoveSplitter(m_tracked->index, nearEdge);
  }
}

void SECDockBar::OnLButtonUp(UINT, CPoint) {
  if (!m_tracked) return;
  m_tracked.reset();
  ReleaseCapture();
}

BOOL SECDockBar::OnSetCursor(CWnd*, UINT, UINT) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  std::vector<Splitter> splitters;
  const Splitter* hovered = m_tracked ? &*m_tracked : SplitterAt(point, splitters);
  if (!hovered) return FALSE;
  ::SetCursor(LoadCursor(nullptr, IsHorzDockBar() != hovered->acrossRows ? IDC_SIZEWE : IDC_SIZENS));
  return TRUE;
}

void SECDockBar::MoveRowSplitter(const Splitter& splitter, int nearEdge) {
  const int moved = nearEdge - NearAcrossRows(splitter.rect, IsHorzDockBar());
  const int thickness = std::max(1, m_nRowThickness + (ViewsBeforeRows() ? -moved : moved));
  for (size_t i = splitter.index; i < m_arrBars.size() && m_arrBars[i]; ++i)
    if (auto* bar = dynamic_cast<SECControlBar*>(m_arrBars[i])) bar->m_nDockSize = thickness;
  LayoutBars();
}

void SECDockBar::MoveSplitter(size_t index, int nearEdge) {
  const int start = RowStart(index < m_arrBars.size() ? m_arrBars[index] : nullptr);
  if (start < 0) return;
  std::vector<SECControlBar*> row;
  std::vector<int> lengths;
  size_t after = 0;
  for (size_t i = size_t(start); i < m_arrBars.size() && m_arrBars[i]; ++i) {
    auto* bar = dynamic_cast<SECControlBar*>(m_arrBars[i]);
    if (!bar || !IsShown(bar)) continue;
    if (i == index) after = row.size();
    row.push_back(bar);
    const CRect place = PlaceOf(bar);
    lengths.push_back(Far(place) - Near(place));
  }
  if (after == 0 || after >= row.size()) return;
  const int shared = std::max(1, RowLength(IsHorzDockBar()) - kSplitterSize * int(row.size() - 1));
  // What rounding left over goes to the last bar, so that the shares fill the row.
  int placed = 0;
  for (int length : lengths) placed += length;
  lengths.back() += shared - placed;
  const int least = std::max(1, int(m_fMinShare * float(shared) + 0.5f));
  const int wanted = nearEdge - Far(PlaceOf(row[after - 1]));
  // The side the splitter moves towards gives up the length, the bar nearest to it first.
  std::vector<size_t> givers;
  if (wanted < 0) {
    for (size_t k = after; k-- > 0;) givers.push_back(k);
  } else {
    for (size_t k = after; k < row.size(); ++k) givers.push_back(k);
  }
  int need = std::abs(wanted), moved = 0;
  for (size_t k : givers) {
    const int take = std::clamp(lengths[k] - least, 0, need);
    lengths[k] -= take;
    need -= take;
    moved += take;
  }
  lengths[wanted < 0 ? after : after - 1] += moved;
  for (size_t k = 0; k < row.size(); ++k) {
    // A quarter pixel more, so that the placing's truncation gives the length back.
    row[k]->m_fRowShare = (float(lengths[k]) + 0.25f) / float(shared);
    row[k]->m_bRowPlaced = true;
  }
  LayoutBars();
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
  DockControlBar(bar, dockBar);
  dockBar->RemoveControlBar(bar);
  // The share is the bar's once it is in its row: alone in a row of its own on the way there, it
  // took the whole row.
  if (auto* sized = dynamic_cast<SECControlBar*>(bar)) {
    sized->m_fRowShare = share > 0 ? share : 1.0f;
    sized->m_bRowPlaced = false;
    if (size > 0) sized->m_nDockSize = size;
  }
  bar->m_pDockBar = dockBar;
  dockBar->InsertBar(bar, column, row);
  dockBar->LayoutBars();
}
