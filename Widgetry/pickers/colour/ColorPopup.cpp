#include "Widgetry/ColorPopup.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_CUSTOM_COLOR = 5056;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The light menu background of the flat look: the button face most of the way to white.
COLORREF XPMenuBackground() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto lift = [](int c) { return BYTE(c + (255 - c) * 4 / 5); };
  return RGB(lift(GetRValue(face)), lift(GetGValue(face)), lift(GetBValue(face)));
}

CColorPopup::ColorsDialogRunner g_colorsDialog = nullptr;

// A raised inner or a sunken outer edge of one pixel.
void DrawThinEdge(CDC* dc, const CRect& r, bool raised) {
  const COLORREF topLeft = GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  const COLORREF bottomRight = GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
}

void FrameRect(CDC* dc, const CRect& r, COLORREF colour) {
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

// An etched line: the upper row in `first`, the row below in `second`.
void EtchedLine(CDC* dc, int left, int right, int y, COLORREF first, COLORREF second) {
  if (right <= left) return;
  dc->FillSolidRect(left, y, right - left, 1, first);
  dc->FillSolidRect(left, y + 1, right - left, 1, second);
}

void CentredText(CDC* dc, const CRect& r, const CString& text) {
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
  dc->TextOut(r.left + (r.Width() - extent.cx) / 2, r.top + (r.Height() - extent.cy) / 2, text.GetString(),
              text.GetLength());
}

}  // namespace

const CColorPopup::ColorTableEntry CColorPopup::m_crColors[40] = {
    {RGB(0, 0, 0), 5003},       {RGB(165, 42, 0), 5004},    {RGB(0, 64, 64), 5005},     {RGB(0, 85, 0), 5006},
    {RGB(0, 0, 94), 5007},      {RGB(0, 0, 139), 5008},     {RGB(75, 0, 130), 5009},    {RGB(40, 40, 40), 5010},
    {RGB(139, 0, 0), 5011},     {RGB(255, 104, 32), 5012},  {RGB(139, 139, 0), 5013},   {RGB(0, 147, 0), 5014},
    {RGB(56, 142, 142), 5015},  {RGB(0, 0, 255), 5016},     {RGB(123, 123, 192), 5017}, {RGB(102, 102, 102), 5018},
    {RGB(255, 0, 0), 5019},     {RGB(255, 173, 91), 5020},  {RGB(50, 205, 50), 5021},   {RGB(60, 179, 113), 5022},
    {RGB(127, 255, 212), 5023}, {RGB(125, 158, 192), 5024}, {RGB(128, 0, 128), 5025},   {RGB(127, 127, 127), 5026},
    {RGB(255, 192, 203), 5027}, {RGB(255, 215, 0), 5028},   {RGB(255, 255, 0), 5029},   {RGB(0, 255, 0), 5030},
    {RGB(64, 224, 208), 5031},  {RGB(192, 255, 255), 5032}, {RGB(72, 0, 72), 5033},     {RGB(192, 192, 192), 5034},
    {RGB(255, 228, 225), 5035}, {RGB(210, 180, 140), 5036}, {RGB(255, 255, 224), 5037}, {RGB(152, 251, 152), 5038},
    {RGB(175, 238, 238), 5039}, {RGB(104, 131, 139), 5040}, {RGB(230, 230, 250), 5041}, {RGB(255, 255, 255), 5042},
};

CColorPopup::CLastColorsEntryTable CColorPopup::m_crLastEightColors;

CColorPopup::CLastColorsEntryTable::CLastColorsEntryTable() { Reset(); }

void CColorPopup::CLastColorsEntryTable::Reset() {
  m_entries.assign(8, ColorTableEntry{kWhite, IDS_CUSTOM_COLOR});
  m_rects.clear();
  m_count = 0;
}

bool CColorPopup::CLastColorsEntryTable::isPtInRect(CPoint point, int i) const {
  return i >= 0 && size_t(i) < m_rects.size() && m_rects[size_t(i)].PtInRect(point);
}

void CColorPopup::SetColorsDialogRunner(ColorsDialogRunner runner) { g_colorsDialog = runner; }

BEGIN_MESSAGE_MAP(CColorPopup, CPopupBase)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
END_MESSAGE_MAP()

CColorPopup::CColorPopup() { Initialize(); }

CColorPopup::CColorPopup(CPoint point, COLORREF initial, CWnd* parent, LPCWSTR defaultText, LPCWSTR customText,
                         int child, LPCWSTR fillText, int show) {
  Initialize();
  Create(point, initial, parent, defaultText, customText, child, fillText, show);
}

CColorPopup::CColorPopup(IXColorReceiver* receiver, CPoint point, COLORREF initial, CWnd* parent,
                         LPCWSTR defaultText, LPCWSTR customText, LPCWSTR fillText, int show) {
  Initialize();
  m_receiver = receiver;
  Create(point, initial, parent, defaultText, customText, 0, fillText, show);
}

CColorPopup::~CColorPopup() = default;

void CColorPopup::Initialize() {
  m_autoDelete = true;
  m_windowGone = false;
  m_dialogPending = false;
  m_numColors = 40;
  m_recentShown = m_crLastEightColors.getCurrentDefinedColorCount();
  m_rows = m_columns = 0;
  m_margin = 2;
  m_boxSize = 18;
  if (18 - 2 * m_margin - 2 < 5) m_boxSize = 2 * m_margin + 7;
  m_chosenCell = m_hotCell = -1;
  m_parent = nullptr;
  m_initialColor = m_currentColor = 0;
  m_xpStyle = true;
  m_inColorsDialog = false;
  m_child = false;
  m_auxRect = CRect();
  m_receiver = nullptr;
}

BOOL CColorPopup::Create(CPoint point, COLORREF initial, CWnd* parent, LPCWSTR defaultText, LPCWSTR customText,
                         int child, LPCWSTR fillText, int show) {
  m_parent = parent;
  m_initialColor = m_currentColor = initial;
  m_child = child != 0;
  m_defaultText = defaultText ? defaultText : u"";
  m_customText = customText ? customText : u"";
  m_fillText = fillText ? fillText : u"";
  // Hidden until laid out, so that it appears in its place.
  if (!CreatePopup(CRect(point.x, point.y, point.x + 100, point.y + 100), parent, m_child, false)) return FALSE;
  SetWindowSize();
  CreateToolTips();
  FindCellFromColor(initial);
  if (show) ShowWindow(SW_SHOW);
  return TRUE;
}

bool CColorPopup::GetStrForColorPopup(CString* out, EColorDescr kind) {
  if (!out) return false;
  switch (kind) {
    case kFillEffectsDescr: *out = WidgetryString(5233); break;
    case kMoreFillColorsDescr: *out = WidgetryString(5232); break;
    case kTransparentDescr: *out = WidgetryString(5055); break;
  }
  return true;
}

COLORREF CColorPopup::GetColor(int index) {
  if (index >= 40) {
    const size_t recent = size_t(index - 40);
    return recent < m_crLastEightColors.m_entries.size() ? m_crLastEightColors.m_entries[recent].crColor : kWhite;
  }
  return index >= 0 ? m_crColors[index].crColor : 0;
}

UINT CColorPopup::GetColorNameResID(int index) {
  if (index >= 40) {
    const size_t recent = size_t(index - 40);
    return recent < m_crLastEightColors.m_entries.size() ? m_crLastEightColors.m_entries[recent].nNameID
                                                         : IDS_CUSTOM_COLOR;
  }
  return index >= 0 ? m_crColors[index].nNameID : 0;
}

int CColorPopup::DefaultOffset() const { return HasDefault() ? m_defaultRect.Height() + m_margin : 0; }

void CColorPopup::SetWindowSize() {
  const int m = m_margin, b = m_boxSize;
  CSize text(0, 0);
  if (HasDefault() || HasCustom() || HasFill()) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    for (const CString* s : {&m_defaultText, &m_customText, &m_fillText}) {
      if (s->IsEmpty()) continue;
      const CSize e = dc.GetTextExtent(s->GetString(), s->GetLength());
      text.cx = std::max<int>(text.cx, e.cx);
      text.cy = std::max<int>(text.cy, e.cy);
    }
    text.cx += 2 * m;
    text.cy += 4 * m + 2;
  }
  m_columns = 8;
  m_rows = (m_numColors + 7) / 8;
  const int band = m_recentShown > 0 ? b + 4 * m + 4 : 0;
  CRect window;
  GetWindowRect(&window);
  int width = m_columns * b + 2 * m;
  int height = m_rows * b + 2 * m + band;
  m_defaultRect = m_customRect = m_fillRect = CRect();
  if (HasDefault()) {
    width = std::max<int>(width, text.cx);
    m_defaultRect = CRect(m, m, width - m, 2 * m + text.cy);
    height += 2 * m + m_defaultRect.Height();
  }
  for (auto [shown, cell] : {std::pair{HasCustom(), &m_customRect}, std::pair{HasFill(), &m_fillRect}}) {
    if (!shown) continue;
    width = std::max<int>(width, text.cx);
    *cell = CRect(m, height, width - m, height + m + text.cy);
    height += 2 * m + cell->Height();
  }
  m_windowRect = CRect(window.left, window.top, window.left + width, window.top + height);
  if (!m_child) ClipWindowRect(m_windowRect);
  if (m_child) MoveWindow(0, 0, width, height, TRUE);
  else MoveWindow(m_windowRect, TRUE);
}

bool CColorPopup::GetCellRect(int index, RECT* rect, bool recent) const {
  if (!rect) return false;
  const int m = m_margin, b = m_boxSize;
  if (index == -2 || index == -3 || index == -4) {
    const CRect& cell = index == -2 ? m_customRect : index == -3 ? m_defaultRect : m_fillRect;
    if (cell.IsRectEmpty()) return false;
    *rect = cell;
    return true;
  }
  if (recent || index >= 40) {
    const int i = index >= 40 ? index - 40 : index;
    if (i < 0 || i >= m_recentShown) return false;
    const int top = m_rows * b + b / 2 + m + DefaultOffset();
    *rect = CRect(i * b + m, top, i * b + m + b, top + b);
    return true;
  }
  if (index < 0 || index >= m_numColors) return false;
  const int left = GetColumn(index) * b + m, top = GetRow(index) * b + m + DefaultOffset();
  *rect = CRect(left, top, left + b, top + b);
  return true;
}

int CColorPopup::GetIndex(int row, int column) const {
  for (int cell : {-4, -2, -3}) {
    const bool has = cell == -4 ? HasFill() : cell == -2 ? HasCustom() : HasDefault();
    if ((row == cell || column == cell) && has) return cell;
  }
  if (row < 0 || column < 0 || row > m_rows || column >= m_columns) return -1;
  const int index = row * m_columns + column;
  if (row == m_rows) return m_recentShown > 0 && index < ShownCount() ? index : -1;
  return index >= ShownCount() ? -1 : index;
}

int CColorPopup::GetRow(int index) const {
  if (index == -2) return HasCustom() ? -2 : -1;
  if (index == -3) return HasDefault() ? -3 : -1;
  if (index == -4) return HasFill() ? -4 : -1;
  if (index < 0 || index >= ShownCount()) return -1;
  return index / 8;
}

int CColorPopup::GetColumn(int index) const {
  if (index == -2) return HasCustom() ? -2 : -1;
  if (index == -3) return HasDefault() ? -3 : -1;
  if (index == -4) return HasFill() ? -4 : -1;
  if (index < 0 || index >= ShownCount()) return -1;
  return index % 8;
}

void CColorPopup::CreateToolTips() {
  m_crLastEightColors.m_rects.clear();
  for (int i = 0; i < m_recentShown; ++i) {
    CRect r;
    GetCellRect(40 + i, &r, true);
    m_crLastEightColors.m_rects.push_back(r);
  }
}

INT_PTR CColorPopup::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  for (int index = 0; index < ShownCount(); ++index) {
    CRect r;
    if (!GetCellRect(index, &r, index >= 40) || !r.PtInRect(point)) continue;
    if (info) {
      info->uId = 1;
      info->rect = r;
      info->lpszText = WidgetryString(GetColorNameResID(index));
    }
    return 1;
  }
  return -1;
}

void CColorPopup::FindCellFromColor(COLORREF colour) {
  if (m_receiver && m_receiver->isFillEffectsChoosen()) {
    m_chosenCell = -4;
    return;
  }
  if (colour == kDefaultColor && HasDefault()) {
    m_chosenCell = -3;
    return;
  }
  for (int i = 0; i < ShownCount(); ++i) {
    if (GetColor(i) == colour) {
      m_chosenCell = i;
      return;
    }
  }
  m_chosenCell = HasCustom() ? -2 : -1;
}

void CColorPopup::ChangeSelection(int index) {
  if (index >= ShownCount()) index = -2;
  auto redraw = [this](int cell) {
    CRect r;
    if (GetSafeHwnd() && GetCellRect(cell, &r, cell >= 40)) Invalidate(FALSE);
  };
  const int old = m_hotCell;
  m_hotCell = index;
  redraw(old);
  redraw(index);
  auto tell = [this](COLORREF colour) {
    if (m_parent && m_parent->GetSafeHwnd()) m_parent->SendMessage(UM_SELCHANGE, WPARAM(colour), 0);
  };
  switch (m_hotCell) {
    case -2:
      if (m_receiver) m_receiver->onEvSelChangeMoreColors();
      else tell(m_initialColor);
      break;
    case -3:
      m_currentColor = kDefaultColor;
      if (m_receiver) m_receiver->onEvSelChangeDefault();
      else tell(kDefaultColor);
      break;
    case -4:
      if (m_receiver) m_receiver->onEvSelChangeFill();
      else tell(m_initialColor);
      break;
    case -1:
      break;
    default:
      m_currentColor = GetColor(m_hotCell);
      if (m_receiver) m_receiver->onEvSelChangeColor(m_currentColor);
      else tell(m_currentColor);
      break;
  }
}

void CColorPopup::OnMouseMove(UINT, CPoint point) {
  for (auto [cell, has, rect] : {std::tuple{-4, HasFill(), &m_fillRect}, std::tuple{-2, HasCustom(), &m_customRect},
                                 std::tuple{-3, HasDefault(), &m_defaultRect}}) {
    if (has && rect->PtInRect(point)) {
      if (m_hotCell != cell) ChangeSelection(cell);
      return;
    }
  }
  const int m = m_margin, b = m_boxSize;
  int index = -1;
  const int x = point.x - m, y = point.y - m - DefaultOffset();
  if (x >= 0 && y >= 0 && x / b < m_columns && y / b < m_rows) index = GetIndex(y / b, x / b);
  for (int i = 0; i < m_recentShown; ++i) {
    if (m_crLastEightColors.isPtInRect(point, i)) index = 40 + i;
  }
  if (m_recentShown > 0 && !m_crLastEightColors.m_rects.empty()) {
    const CRect& last = m_crLastEightColors.m_rects.back();
    if (point.y >= last.top && point.y < last.bottom && point.x >= last.right) index = LastShown();
  }
  if (index < 0 || index >= ShownCount()) return;
  if (index != m_hotCell) ChangeSelection(index);
}

void CColorPopup::OnLButtonUp(UINT, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  if (m_auxRect.PtInRect(screen)) return;
  CRect window;
  GetWindowRect(&window);
  EndSelection(window.PtInRect(screen) ? UM_SELENDOK : UM_SELENDCANCEL);
}

void CColorPopup::OnKeyDown(UINT key, UINT, UINT) {
  const int hot = m_hotCell;
  const bool text = hot == -2 || hot == -3 || hot == -4;
  const int row = hot == -1 ? -1 : text ? hot : hot / 8;
  const int column = hot == -1 ? -1 : text ? hot : hot % 8;
  const int last = LastShown();
  // More colours, else fill effects, else the default cell, else the first colour.
  auto fallback = [this] { return HasCustom() ? -2 : HasFill() ? -4 : HasDefault() ? -3 : 0; };
  int target = -1;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      EndSelection(UM_SELENDOK);
      return;
    case VK_ESCAPE:
      m_currentColor = m_initialColor;
      EndSelection(UM_SELENDCANCEL);
      return;
    case VK_DOWN:
      if (hot == -3) target = 0;
      else if (hot == -2) target = HasFill() ? -4 : HasDefault() ? -3 : 0;
      else if (hot == -4) target = HasDefault() ? -3 : 0;
      else if (hot == -1) target = fallback();
      else {
        target = GetIndex(row + 1, column);
        if (row + 1 == m_rows && m_recentShown > 0 && target == -1) target = last;
        if (target == -1) target = fallback();
      }
      break;
    case VK_UP:
      if (hot == -3) target = HasFill() ? -4 : HasCustom() ? -2 : last;
      else if (hot == -4) target = HasCustom() ? -2 : last;
      else if (hot == -2) target = last;
      else if (row > 0) target = GetIndex(row - 1, column);
      else target = HasDefault() ? -3 : HasFill() ? -4 : HasCustom() ? -2 : last;
      break;
    case VK_RIGHT:
      if (hot == -3) target = 0;
      else if (hot == -2) target = HasFill() ? -4 : HasDefault() ? -3 : 0;
      else if (hot == -4) target = HasDefault() ? -3 : 0;
      else if (hot == -1) target = fallback();
      else {
        if (column < m_columns - 1 && (hot < 40 || hot + 1 < ShownCount())) target = hot + 1;
        else target = GetIndex(row + 1, 0);
        if (target == -1) target = fallback();
      }
      break;
    case VK_LEFT:
      if (hot == -3) target = HasFill() ? -4 : HasCustom() ? -2 : last;
      else if (hot == -2) target = last;
      else if (hot == -4) target = HasCustom() ? -2 : last;
      else if ((column <= 0) && (row <= 0)) target = HasDefault() ? -3 : HasCustom() ? -2 : HasFill() ? -4 : last;
      else if (column == 0) target = GetIndex(row - 1, m_columns - 1);
      else target = hot - 1;
      break;
    default:
      return;
  }
  ChangeSelection(target);
}

void CColorPopup::EndSelection(UINT message) {
  if (m_hotCell == -2) m_autoDelete = false;
  if (m_receiver) {
    doSelectForReceiver(message);
    return;
  }
  if (message == UM_SELENDOK && m_hotCell == -2) doMoreColors(message);
  if (message == UM_SELENDCANCEL) m_currentColor = m_initialColor;
  CWnd* parent = m_parent;
  const COLORREF colour = m_currentColor;
  const bool close = !m_child && !m_inColorsDialog;
  if (close && GetSafeHwnd()) PostMessage(UM_DESTROY, 0, 0);
  if (parent && parent->GetSafeHwnd()) parent->SendMessage(message, WPARAM(colour), 0);
}

void CColorPopup::doDestroyForWnd(CWnd* focusTo) {
  if (!GetSafeHwnd()) return;
  ShowWindow(SW_HIDE);
  PostMessage(UM_DESTROY, 0, 0);
  if (!focusTo || !focusTo->GetSafeHwnd()) return;
  // A main window gets back the focus it had inside (an in-place editor keeps typing); a
  // control takes it itself.
  QWidget* owner = focusTo->GetSafeHwnd();
  QWidget* focus = QApplication::focusWidget();
  if (owner->isWindow() && focus && focus->window() == owner) return;
  focusTo->SetFocus();
}

void CColorPopup::doSelectForReceiver(UINT message) {
  IXColorReceiver* receiver = m_receiver;
  doDestroyForWnd(m_parent);
  if (message == UM_SELENDCANCEL) {
    receiver->onEvHitCancel(m_initialColor);
    return;
  }
  switch (m_hotCell) {
    case -2: doMoreColorsForReceiver(receiver, m_initialColor, m_parent); break;
    case -3: receiver->onEvDefaultColorSelected(); break;
    case -4: receiver->onEvFillEffectsSelected(); break;
    default: receiver->onEvColorSelected(m_currentColor); break;
  }
}

void CColorPopup::doMoreColors(UINT& message) {
  m_inColorsDialog = true;
  m_dialogPending = true;
  // A shown popup holds the pointer and the keys, which the dialog needs.
  if (!m_child && GetSafeHwnd()) ShowWindow(SW_HIDE);
  COLORREF chosen = m_initialColor;
  CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
  const bool ok = g_colorsDialog && g_colorsDialog(m_initialColor, nullptr, this, main, chosen);
  if (ok) m_currentColor = chosen;
  else message = UM_SELENDCANCEL;
  m_inColorsDialog = false;
  m_dialogPending = false;
}

void CColorPopup::doMoreColorsForReceiver(IXColorReceiver* receiver, COLORREF initial, CWnd* parent) {
  m_dialogPending = true;
  COLORREF chosen = initial;
  // The dialog itself tells the receiver; without one the choice counts as cancelled.
  if (!g_colorsDialog) receiver->onEvHitCancel(initial);
  else g_colorsDialog(initial, receiver, this, parent, chosen);
  ColorsDialogClosed();
}

void CColorPopup::ColorsDialogClosed() {
  m_dialogPending = false;
  // Still inside this popup's own key or mouse message: it goes once that is done.
  if (m_windowGone) QMetaObject::invokeMethod(qApp, [this] { delete this; }, Qt::QueuedConnection);
}

void CColorPopup::doUpdateLastSelectedColor(COLORREF colour) {
  auto& table = m_crLastEightColors;
  // A popup opened on one of the recent colours records nothing while its window is up.
  const bool openedOnRecent = GetSafeHwnd() && m_chosenCell >= 40;
  const bool known = std::any_of(table.m_entries.begin(), table.m_entries.end(),
                                 [colour](const ColorTableEntry& e) { return e.crColor == colour; });
  if (!openedOnRecent && !known) {
    table.m_count = std::min(table.m_count + 1, 8);
    const UINT nameId = table.m_entries.front().nNameID;
    table.m_entries.pop_back();
    table.m_entries.insert(table.m_entries.begin(), ColorTableEntry{colour, nameId});
  }
}

void CColorPopup::DisposePopup() {
  m_currentColor = m_initialColor;
  EndSelection(UM_SELENDCANCEL);
}

BOOL CColorPopup::PreTranslateMessage(MSG* message) { return CPopupBase::PreTranslateMessage(message); }

LRESULT CColorPopup::OnActivateApp(WPARAM active, LPARAM) {
  if (!active && !m_receiver && GetSafeHwnd() && IsWindowVisible()) EndSelection(UM_SELENDCANCEL);
  return 0;
}

void CColorPopup::PostNcDestroy() {
  if (m_autoDelete || !m_dialogPending) {
    delete this;
    return;
  }
  m_windowGone = true;
}

void CColorPopup::OnPaint() {
  CPaintDC dc(this);
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  CRect client;
  GetClientRect(&client);
  if (m_xpStyle) {
    dc.FillSolidRect(&client, RGB(50, 50, 50));
    CRect inner(client);
    inner.DeflateRect(1, 1);
    dc.FillSolidRect(&inner, XPMenuBackground());
  } else {
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  }
  if (HasDefault()) DrawCell(&dc, -3, false);
  for (int i = 0; i < m_numColors; ++i) DrawCell(&dc, i, false);
  for (int i = 0; i < m_recentShown; ++i) DrawCell(&dc, 40 + i, true);
  if (HasCustom()) DrawCell(&dc, -2, false);
  if (HasFill()) DrawCell(&dc, -4, false);
  if (!m_xpStyle && !m_child) {
    DrawThinEdge(&dc, client, true);
    CRect inner(client);
    inner.DeflateRect(1, 1);
    DrawThinEdge(&dc, inner, true);
  }
}

void CColorPopup::DrawSeparator(CDC* dc) {
  CRect first;
  if (!GetCellRect(40, &first, true)) return;
  const int m = m_margin;
  const int y = first.top - 3 * m;
  // The flat look lights the upper row.
  EtchedLine(dc, 2 * m, m_windowRect.Width() - 2 * m, y, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CColorPopup::DrawCell(CDC* dc, int index, bool recent) {
  if (recent && index < 40) index += 40;
  if (index == 40 && m_recentShown > 0) DrawSeparator(dc);
  if (m_xpStyle) {
    DrawCellXP(dc, index, recent);
    return;
  }
  if (index < 0) {
    DrawTextCell(dc, index);
    return;
  }
  CRect cell;
  if (!GetCellRect(index, &cell, recent)) return;
  const bool hot = index == m_hotCell, chosen = index == m_chosenCell;
  dc->FillSolidRect(&cell, GetSysColor(chosen && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  if (hot) DrawThinEdge(dc, cell, true);
  else if (chosen) DrawThinEdge(dc, cell, false);
  CRect swatch(cell);
  swatch.DeflateRect(m_margin + 1, m_margin + 1);
  dc->FillSolidRect(&swatch, GetColor(index));
  FrameRect(dc, swatch, GetSysColor(COLOR_BTNSHADOW));
}

void CColorPopup::DrawTextCell(CDC* dc, int index) {
  CRect cell;
  if (!GetCellRect(index, &cell, false)) return;
  const bool hot = index == m_hotCell, chosen = index == m_chosenCell;
  const int m = m_margin;
  const CString& text = index == -2 ? m_customText : index == -3 ? m_defaultText : m_fillText;
  CRect lowered(cell);
  if (index != -3) {
    lowered.top += 2 * m;
    dc->FillSolidRect(&lowered, GetSysColor(COLOR_BTNFACE));
    EtchedLine(dc, cell.left + 2 * m, cell.right - 2 * m, cell.top, GetSysColor(COLOR_BTNSHADOW),
               GetSysColor(COLOR_BTNHIGHLIGHT));
  } else {
    dc->FillSolidRect(&cell, GetSysColor(COLOR_BTNFACE));
  }
  CRect inner(lowered);
  inner.DeflateRect(1, 1);
  dc->FillSolidRect(&inner, chosen && !hot ? RGB(227, 227, 227) : GetSysColor(COLOR_BTNFACE));
  if (index == -3) {
    CRect hollow(inner);
    hollow.DeflateRect(2 * m, 2 * m);
    FrameRect(dc, hollow, GetSysColor(COLOR_BTNSHADOW));
  }
  if (hot) DrawThinEdge(dc, inner, true);
  else if (chosen) DrawThinEdge(dc, inner, false);
  CentredText(dc, inner, text);
}

void CColorPopup::DrawCellXP(CDC* dc, int index, bool recent) {
  CRect cell;
  if (!GetCellRect(index, &cell, recent)) return;
  const bool hot = index == m_hotCell, chosen = index == m_chosenCell;
  const COLORREF back = XPMenuBackground();
  const COLORREF mark = hot && chosen ? RGB(132, 146, 181) : hot ? RGB(181, 190, 214) : RGB(214, 215, 222);
  const COLORREF frame = RGB(8, 36, 107);
  if (index >= 0) {
    dc->FillSolidRect(&cell, back);
    if (hot || chosen) {
      dc->FillSolidRect(&cell, mark);
      FrameRect(dc, cell, frame);
    }
    CRect swatch(cell);
    swatch.DeflateRect(m_margin + 1, m_margin + 1);
    dc->FillSolidRect(&swatch, GetColor(index));
    FrameRect(dc, swatch, GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  const int m = m_margin;
  const CString& text = index == -2 ? m_customText : index == -3 ? m_defaultText : m_fillText;
  CRect lowered(cell);
  lowered.top += 2 * m;
  if (index != -3)
    EtchedLine(dc, cell.left + 2 * m, cell.right - 2 * m, cell.top, GetSysColor(COLOR_BTNSHADOW),
               GetSysColor(COLOR_BTNHIGHLIGHT));
  CRect inner(lowered);
  inner.DeflateRect(1, 1);
  dc->FillSolidRect(&inner, back);
  CRect marked(inner);
  marked.DeflateRect(1, 1);
  if (hot || chosen) {
    dc->FillSolidRect(&marked, mark);
    FrameRect(dc, marked, frame);
  }
  CentredText(dc, marked, text);
}
