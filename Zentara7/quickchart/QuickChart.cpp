#include "quickchart/QuickChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "controllers/ZTViewport.h"
#include "document/ZTTransaction.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChSections.h"
#include "quickchart/QChTemplLayout.h"
#include "quickchart/QuickChartActions.h"
#include "view/ZentaraView.h"

namespace UIQCPanel {

namespace {

constexpr LONG kStrip = 10;
constexpr int kViewDelete = 150;
constexpr int kEditTextKind = 10;
constexpr UINT kEraseBackground = 0x0014;

void Shift(RECT& r, LONG dx, LONG dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

XChartApp* AppOf(IQChBox* box) {
  auto* manager = dynamic_cast<CQCBoxManager*>(box ? box->GetManager() : nullptr);
  return manager && manager->GetHost() ? manager->GetHost()->GetApp() : nullptr;
}

bool SelectionAllowsEdit(LPARAM change) {
  auto* selectionChange = reinterpret_cast<ISelectionChange*>(change);
  CZTSelection* selection = selectionChange ? selectionChange->getZtSelection() : nullptr;
  return selection && selection->GetSelectionType() == eslElements && selection->IsPositions() &&
         selection->GetCount() > 0;
}

// Document opened, last document closed, selection changed.
bool RuleA(IQChBox* box, UINT message, WPARAM, LPARAM lParam, QChHookMessage*) {
  auto* button = dynamic_cast<IQChButton*>(box);
  if (!button) return false;
  if (message == QCM_DOCOPENED) button->Enable(true);
  else if (message == QCM_DOCSCLOSED) button->Enable(false);
  else if (message == QCM_SELCHANGED) button->Enable(SelectionAllowsEdit(lParam));
  return false;
}

// Greyed while a text is edited in the view.
bool RuleB(IQChBox* box, UINT message, WPARAM wParam, LPARAM lParam, QChHookMessage* out) {
  if (message < QCM_DOCOPENED || message > QCM_SELCHANGED) return false;
  CZentaraView* view = ActiveChartView(AppOf(box));
  if (!view || view->GetViewport().GetActiveItem() == kEditTextKind) {
    if (message == QCM_SELCHANGED)
      if (auto* button = dynamic_cast<IQChButton*>(box)) button->Enable(false);
    return false;
  }
  return RuleA(box, message, wParam, lParam, out);
}

bool RuleC(IQChBox* box, UINT message, WPARAM, LPARAM, QChHookMessage*) {
  auto* button = dynamic_cast<IQChButton*>(box);
  if (!button) return false;
  if (message == QCM_DOCOPENED) button->Enable(true);
  else if (message == QCM_DOCSCLOSED) button->Enable(false);
  return false;
}

CZTBox* HotBox(CZentaraView* view) {
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  return selection ? selection->GetHotBox() : nullptr;
}

LRESULT AddHandler(CQChButton* button, UINT, WPARAM, LPARAM) {
  CZentaraView* view = ActiveChartView(AppOf(button));
  CZTBox* hot = HotBox(view);
  if (!view || !hot || !hot->GetXPosition()) return 0;
  return InsertBox(view->GetViewport().GetModel(), hot->GetXPosition(), int(button->GetCode()));
}

LRESULT DeleteHandler(CQChButton* button, UINT, WPARAM, LPARAM) {
  CZentaraView* view = ActiveChartView(AppOf(button));
  if (!view || !view->GetSelection() || !view->GetViewport().GetModel()) return 0;
  CZTTransaction step(view->GetViewport().GetModel(), QuickChartString(12405));
  view->SendMessage(WM_COMMAND, kViewDelete, 0);
  step.End();
  return 1;
}

LRESULT MoveHandler(CQChButton* button, UINT message, WPARAM, LPARAM) {
  CZentaraView* view = ActiveChartView(AppOf(button));
  CZTBox* hot = HotBox(view);
  if (!view || !hot) return 0;
  return MoveBox(view->GetViewport().GetModel(), hot, message);
}

LRESULT SendToView(CQChButton* button, UINT message, WPARAM wParam, LPARAM lParam) {
  CZentaraView* view = ActiveChartView(AppOf(button));
  if (!view) return -1;
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  return view->SendMessage(message, wParam, lParam);
}

struct ButtonRecord {
  int index;
  DWORD code;
  LRESULT (*handler)(CQChButton*, UINT, WPARAM, LPARAM);
  UINT message;
  WPARAM wParam;
  UINT bitmap, text;
  int description;
  QChHookFn update;
};

constexpr ButtonRecord kAdd[] = {
    {0, 13, AddHandler, 0, 0, 14032, 12403, 4, RuleA},    {1, 16, AddHandler, 0, 0, 14032, 12401, 1, RuleA},
    {2, 17, AddHandler, 0, 0, 14032, 12402, 2, RuleA},    {3, 15, AddHandler, 0, 0, 14032, 12400, 5, RuleA},
    {4, 14, AddHandler, 0, 0, 14032, 12404, 3, RuleA},    {5, 0, DeleteHandler, 0, 0, 14034, 12405, 6, RuleA},
};
constexpr ButtonRecord kMove[] = {
    {0, 0, MoveHandler, QCM_MOVE_LEFT, 0, 14035, 12408, 7, RuleA},
    {1, 0, MoveHandler, QCM_MOVE_RIGHT, 0, 14036, 12410, 8, RuleA},
    {2, 0, MoveHandler, QCM_MOVE_UPLEFT, 0, 14040, 12412, 9, RuleA},
    {3, 0, MoveHandler, QCM_MOVE_UPRIGHT, 0, 14037, 12414, 10, RuleA},
    {4, 0, MoveHandler, QCM_MOVE_DOWNRIGHT, 0, 14038, 12418, 11, RuleA},
    {5, 0, MoveHandler, QCM_MOVE_DOWNLEFT, 0, 14039, 12416, 12, RuleA},
};
constexpr ButtonRecord kEdit[] = {
    {0, 0, SendToView, WM_COMMAND, 33161, 743, 12421, 13, RuleB},
    {1, 0, SendToView, WM_COMMAND, 33139, 744, 12423, 14, RuleA},
    {2, 0, SendToView, 2419, 1, 745, 12425, 15, RuleA},
    {3, 0, SendToView, 2419, 2, 746, 12427, 16, RuleC},
};

// The Design links open the template palette at its Design, Box or Branch list.
void PostTemplateCommand(CQChTemplLayout*, int link) {
  static constexpr UINT kCommands[QCT_LINKS] = {0, 770, 772, 771};
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCommands[link], 0);
}

template <class Section>
XPtr<Section> MakeSection(CQCBoxManager* manager, DWORD flags, UINT title, int description, SIZE max, SIZE min) {
  XPtr<Section> section(new Section(manager));
  section->SetLayoutFlags(flags);
  section->SetLimits(POINT{max.cx, max.cy}, POINT{min.cx, min.cy});
  section->SetAlignment(17);
  section->SetStyle(QCS_VISIBLE);
  const std::u16string text(QuickChartString(title).GetString());
  section->OnMessage(12, 0, reinterpret_cast<LPARAM>(text.c_str()));
  section->SetDescription(description);
  XPtr<CQChCaption> caption(new CQChCaption(manager, QuickChartPicture(766)));
  LOGFONTW font{};
  font.lfHeight = 8;
  font.lfWeight = 600;
  std::u16string_view face = u"Verdana";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  caption->OnMessage(QCM_REGISTERFONT, 0, reinterpret_cast<LPARAM>(&font));
  caption->SetHeight(20);
  caption->SetStyle(QCS_VISIBLE);
  caption->OnMessage(12, 0, reinterpret_cast<LPARAM>(text.c_str()));
  section->SetCaption(caption, false);
  return section;
}

void AddButtons(CQCBoxManager* manager, CQChLayout* section, std::span<const ButtonRecord> records, int group,
                bool add) {
  for (const ButtonRecord& record : records) {
    XPtr<CQChPicButton> button(new CQChPicButton(manager, QuickChartPicture(record.bitmap)));
    button->SetLimits(POINT{100, 20}, POINT{100, 19});
    button->SetAlignment(1);
    const std::u16string text(QuickChartString(record.text).GetString());
    button->OnMessage(12, 0, reinterpret_cast<LPARAM>(text.c_str()));
    button->SetDescription(record.description);
    button->SetTextFlags(0);
    button->SetStyle(0x340001);
    button->SetCommand(record.message, record.wParam, 0);
    button->SetCode(record.code);
    button->SetHandler(record.handler);
    manager->AddHook(IQChBoxManager::kEveryMessage, button, record.update);
    section->SetButton(record.index, button, group);
    if (add) {
      button->SetStyle(record.handler == DeleteHandler ? 0x311001 : 0x111001);
      button->SetLimits(POINT{32, 32}, POINT{32, 32});
    } else {
      button->AddStyle(0x10001000);
    }
  }
}

}  // namespace

CZentaraView* ActiveChartView(XChartApp* app) {
  return app ? dynamic_cast<CZentaraView*>(app->getActiveView()) : nullptr;
}

void BuildSections(CQCBoxManager* manager) {
  XPtr<CQChAddLayout> add = MakeSection<CQChAddLayout>(manager, 0x2002, 12060, 18, {1000, 210}, {265, 210});
  AddButtons(manager, add, kAdd, 1, true);
  manager->InsertItem(add, manager->ItemCount());
  manager->AddHook(QCM_ORIENTATION, add, CQChLayout::SizeRuleHook);

  XPtr<CQChMoveLayout> move = MakeSection<CQChMoveLayout>(manager, 0x2002, 12061, 17, {1000, 230}, {265, 130});
  AddButtons(manager, move, kMove, 2, false);
  manager->InsertItem(move, manager->ItemCount());
  manager->AddHook(QCM_ORIENTATION, move, CQChLayout::SizeRuleHook);
  move->SetVSpacing(0);

  XPtr<CQChDesignLayout> edit = MakeSection<CQChDesignLayout>(manager, 0x2004, 12062, 19, {1000, 90}, {200, 90});
  AddButtons(manager, edit, kEdit, 2, false);
  manager->InsertItem(edit, manager->ItemCount());
  manager->AddHook(QCM_ORIENTATION, edit, CQChLayout::SizeRuleHook);

  XPtr<CQChTemplLayout> design = MakeSection<CQChTemplLayout>(manager, 0x2002, 12054, 20, {1000, 120}, {265, 120});
  for (int link : {QCT_CHART, QCT_BOXES, QCT_BRANCH}) design->SetLinkHandler(link, PostTemplateCommand);
  if (manager->GetHost()) design->CreatePage(manager->GetHost()->GetHostWindow());
  manager->InsertItem(design, manager->ItemCount());
  manager->AddHook(QCM_ORIENTATION, design, CQChLayout::SizeRuleHook);

  manager->SetVSpacing(4);
  manager->SetHSpacing(4);
}

// The host window.

CQuickWnd::~CQuickWnd() {
  if (m_manager) {
    m_manager->Destroy();
    m_manager->DetachHost();
  }
}

XChartApp* CQuickWnd::GetApp() { return m_panel ? m_panel->GetApp() : nullptr; }

bool CQuickWnd::CreateHost(CWnd* parent, const RECT& rect) {
  if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, kControlId)) return false;
  m_manager = new CQCBoxManager(this, QuickChartPicture(767));
  m_manager->SetStyle(QCS_VISIBLE);
  m_timers.Bind(this, CQChTimers::kWindowTimer);
  m_manager->SetLimits(POINT{10000, 10000}, POINT{0, 0});
  BuildSections(m_manager.get());
  // The orientation is applied at once, so a panel that starts tall is arranged too.
  m_manager->SetOrientation(m_panel ? m_panel->IsVertical() : true);
  return true;
}

void CQuickWnd::ShowDescription(int number) {
  if (m_panel && m_panel->GetTitle()) m_panel->GetTitle()->ShowDescription(number);
}

void CQuickWnd::InvalidateHost(const QRegion& region) {
  if (QWidget* widget = GetSafeHwnd()) widget->update(region);
}

void CQuickWnd::UpdateScroll() {
  if (!m_manager || !GetSafeHwnd()) return;
  const unsigned update = ++m_updates;
  RECT client;
  GetClientRect(&client);
  RECT H = client;
  if (m_scroll & QCS_DOWN) H.bottom += kStrip;
  if (m_scroll & QCS_UP) H.top -= kStrip;
  if (m_scroll & QCS_RIGHT) H.right += kStrip;
  if (m_scroll & QCS_LEFT) H.left -= kStrip;
  RECT content = H;
  m_manager->Arrange(&content, 0);
  RECT C = content;
  Shift(C, m_dx, m_dy);
  const DWORD before = m_scroll;
  auto follow = [](LONG cEnd, LONG hEnd, LONG cStart, LONG hStart, LONG& d, DWORD bit, DWORD& scroll) {
    if (cEnd <= hEnd) {
      scroll &= ~bit;
      if (cStart < hStart) {
        const LONG space = hEnd - cEnd;
        d += space;
        if (space + 4 >= -d) d = 0;
      }
    } else {
      scroll |= bit;
    }
  };
  follow(C.right, H.right, C.left, H.left, m_dx, QCS_RIGHT, m_scroll);
  follow(C.bottom, H.bottom, C.top, H.top, m_dy, QCS_DOWN, m_scroll);
  m_dx = std::min<LONG>(m_dx, 0);
  m_dy = std::min<LONG>(m_dy, 0);
  if (C.top < H.top) m_scroll |= QCS_UP;
  else {
    m_scroll &= ~QCS_UP;
    if (C.bottom <= H.bottom) m_dy = 0;
  }
  if (C.left < H.left) m_scroll |= QCS_LEFT;
  else {
    m_scroll &= ~QCS_LEFT;
    if (C.right <= H.right) m_dx = 0;
  }
  if (m_scroll != before && m_panel && m_relayouts < 2) {
    ++m_relayouts;
    m_panel->RecalcLayout();
    --m_relayouts;
    // A layout that left the host's size as it was brings no position change: measure again here,
    // or the boxes would never be placed.
    if (m_updates == update) UpdateScroll();
    return;
  }
  RECT placed = content;
  Shift(placed, m_dx, m_dy);
  m_manager->OnMessage(QCM_PLACE, 0, reinterpret_cast<LPARAM>(&placed));
  Invalidate(FALSE);
}

bool CQuickWnd::ScrollStep(DWORD hovered) {
  if (hovered & QCS_DOWN) m_dy -= 4;
  else if (hovered & QCS_UP) m_dy = std::min<LONG>(0, m_dy + 4);
  if (hovered & QCS_RIGHT) m_dx -= 4;
  else if (hovered & QCS_LEFT) m_dx = std::min<LONG>(0, m_dx + 4);
  UpdateScroll();
  return (hovered & m_scroll) != 0;
}

void CQuickWnd::Paint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  if (!m_manager || client.right <= 0 || client.bottom <= 0) return;
  const Gdiplus::RectF area(0, 0, float(client.right), float(client.bottom));
  dc.Device()->DrawImage(m_manager->Compose(client), area, area, 1.0f, false);
}

LRESULT CQuickWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kEraseBackground:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETCURSOR:
      if (m_manager) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        if (auto cursor = reinterpret_cast<HCURSOR>(m_manager->OnMessage(0x20, 0, MAKELPARAM(p.x, p.y)))) {
          ::SetCursor(cursor);
          return TRUE;
        }
      }
      break;
    case WM_SIZE:
      if (m_manager && m_panel && m_panel->IsVertical() != m_manager->IsVertical())
        m_manager->SetOrientation(m_panel->IsVertical());
      UpdateScroll();
      break;
    case WM_TIMER:
      if (wParam == CQChTimers::kWindowTimer) {
        m_timers.Tick();
        return 0;
      }
      break;
    case WM_MOUSELEAVE:
      if (m_manager) {
        m_manager->OnMessage(message, wParam, lParam);
        m_manager->OnMessage(QCM_HOSTLEFT, 0, 0);
      }
      return 0;
    case WM_HELP:
    case WM_COMMAND:
      if (message == WM_HELP || LOWORD(wParam) == 57670 || LOWORD(wParam) == 33095) {
        DoCallHelp(332, eTopic);
        return 0;
      }
      break;
    default:
      if (m_manager && ((message >= 0x200 && message <= 0x205) || message == WM_MOUSEWHEEL)) {
        m_manager->OnMessage(message, wParam, lParam);
        return 0;
      }
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The panel.

// The palette goes with its window.
CQuickChart::CQuickChart(IPaletteManager* manager) : CZTPalette(manager) { m_bAutoDelete = TRUE; }

CQuickChart::~CQuickChart() = default;

CQuickChart* CQuickChart::Create(IPaletteManager* manager, XChartApp* app, CWnd* parent, UINT id, bool show) {
  auto* panel = new CQuickChart(manager);
  panel->m_app = app;
  if (app) app->RegisterNotify(panel, false);
  if (!panel->CFrameWnd::Create(nullptr, u"", WS_CHILD | (show ? WS_VISIBLE : 0) | WS_CLIPSIBLINGS, CRect(), parent,
                                id)) {
    if (app) app->UnregisterNotify(panel);
    if (panel->GetSafeHwnd()) panel->DestroyWindow();
    else delete panel;
    return nullptr;
  }
  RECT client;
  panel->GetClientRect(&client);
  panel->m_host = std::make_unique<CQuickWnd>(panel);
  if (!panel->m_host->CreateHost(panel, client)) {
    if (app) app->UnregisterNotify(panel);
    panel->DestroyWindow();
    return nullptr;
  }
  panel->m_title = std::make_unique<CQChManTitle>(panel);
  panel->m_title->Create(panel);
  panel->m_background = QuickChartPicture(767);
  panel->RecalcLayout();
  return panel;
}

CString CQuickChart::GetCaption() { return QuickChartString(12399); }

bool CQuickChart::IsVertical() {
  if (!GetSafeHwnd()) return true;
  RECT client;
  GetClientRect(&client);
  return client.bottom - client.top > client.right - client.left;
}

void CQuickChart::RecalcLayout(BOOL) {
  if (!GetSafeHwnd() || !m_host || !m_host->GetSafeHwnd()) return;
  RECT R;
  GetClientRect(&R);
  R = RECT{R.left + 5, R.top + 5, R.right - 5, R.bottom - 5};
  const bool vertical = R.bottom - R.top > R.right - R.left;
  if (m_title) {
    const LONG size = m_title->GetSize(vertical ? R.right - R.left : R.bottom - R.top, vertical);
    RECT band = R;
    if (vertical) R.bottom = band.top = std::max(R.top, R.bottom - size);
    else R.right = band.left = std::max(R.left, R.right - size);
    m_title->Place(band, vertical);
  }
  if (CQCBoxManager* manager = m_host->GetManager()) {
    RECT content = R;
    manager->Arrange(&content, 0);
    if (vertical) R.bottom = std::min(R.bottom, std::max(content.bottom, R.top));
    else R.right = std::min(R.right, std::max(content.right, R.left));
  }
  m_hostRect = R;
  const DWORD scroll = m_host->GetScroll();
  RECT inner = R;
  if (scroll & QCS_DOWN) inner.bottom -= kStrip;
  if (scroll & QCS_UP) inner.top += kStrip + 1;
  if (scroll & QCS_RIGHT) inner.right -= kStrip;
  if (scroll & QCS_LEFT) inner.left += kStrip + 1;
  if (inner.right < inner.left) inner.right = inner.left;
  if (inner.bottom < inner.top) inner.bottom = inner.top;
  m_host->MoveWindow(inner);
  Invalidate(FALSE);
}

void CQuickChart::TitleChanged() {
  RecalcLayout();
  Invalidate(FALSE);
}

void CQuickChart::LockWindowUpdate() {
  if (QWidget* widget = GetSafeHwnd()) widget->setUpdatesEnabled(false);
}

void CQuickChart::UnlockWindowUpdate() {
  if (QWidget* widget = GetSafeHwnd()) widget->setUpdatesEnabled(true);
}

RECT CQuickChart::ArrowStrip(DWORD direction) const {
  RECT r = m_hostRect;
  switch (direction) {
    case QCS_DOWN: r.top = r.bottom - kStrip; break;
    case QCS_UP: r.bottom = r.top + kStrip; break;
    case QCS_RIGHT: r.left = r.right - kStrip; break;
    case QCS_LEFT: r.right = r.left + kStrip; break;
    default: return RECT{};
  }
  return r;
}

void CQuickChart::OnSelectionChanged(ISelectionChange* change, CZTView* view) {
  if (m_host && m_host->GetManager())
    m_host->GetManager()->OnMessage(QCM_SELCHANGED, reinterpret_cast<WPARAM>(view), reinterpret_cast<LPARAM>(change));
}

void CQuickChart::OnDocumentOpened(XProject*) {
  if (m_documents++ == 0 && m_host && m_host->GetManager()) m_host->GetManager()->OnMessage(QCM_DOCOPENED, 0, 0);
}

void CQuickChart::OnDocumentClosed(XProject*) {
  if (m_documents == 0) return;
  if (--m_documents == 0 && m_host && m_host->GetManager()) m_host->GetManager()->OnMessage(QCM_DOCSCLOSED, 0, 0);
}

namespace {

bool ScrollTick(DWORD, void* data) {
  auto* panel = static_cast<CQuickChart*>(data);
  CQuickWnd* host = panel->GetHost();
  if (!host) return false;
  host->ScrollStep(panel->HoveredArrows());
  return panel->HoveredArrows() & host->GetScroll();
}

}  // namespace

void CQuickChart::TrackArrows(POINT point, bool left) {
  const DWORD before = m_hovered;
  m_hovered = 0;
  const DWORD scroll = m_host ? m_host->GetScroll() : 0;
  if (!left)
    for (DWORD direction : {QCS_RIGHT, QCS_LEFT, QCS_UP, QCS_DOWN})
      if ((scroll & direction) && PtInRectQ(ArrowStrip(direction), point)) m_hovered |= direction;
  if (m_hovered != before) {
    Invalidate(FALSE);
    if (m_hovered && m_host) m_host->GetTimers()->Add(CQuickWnd::kScrollTimer, ScrollTick, this);
  }
}

void CQuickChart::Paint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  const QSize size(std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
  QImage frame(size, QImage::Format_ARGB32_Premultiplied);
  QPainter g(&frame);
  if (!m_background.isNull()) g.drawImage(QRect(QPoint(0, 0), size), m_background);
  else g.fillRect(frame.rect(), Qt::white);
  if (m_title) m_title->PaintBalloon(g, IsVertical());
  g.setRenderHint(QPainter::Antialiasing);
  const DWORD scroll = m_host ? m_host->GetScroll() : 0;
  for (DWORD direction : {QCS_RIGHT, QCS_LEFT, QCS_UP, QCS_DOWN}) {
    if (!(scroll & direction)) continue;
    const QRect strip = ToQRect(ArrowStrip(direction));
    const bool across = direction == QCS_RIGHT || direction == QCS_LEFT;
    QLinearGradient gradient(QPointF(0, 0), across ? QPointF(10, 0) : QPointF(0, 10));
    const bool hot = m_hovered & direction;
    gradient.setColorAt(0, hot ? QColor(0xC8, 0xC8, 0xC8) : QColor(0xFF, 0xFF, 0xFF));
    gradient.setColorAt(1, hot ? QColor(0xAB, 0xBA, 0xCC) : QColor(0xDD, 0xEC, 0xFE));
    g.fillRect(strip, gradient);
    g.setPen(QPen(Qt::black, 1.5));
    g.drawRect(strip);
    const QPointF c = QRectF(strip).center();
    const double h = 3;  // the base lies 2 pixels in from the 10-pixel square's edge
    QPainterPath triangle;
    switch (direction) {
      case QCS_DOWN: triangle.moveTo(c.x() - h, c.y() - h); triangle.lineTo(c.x() + h, c.y() - h); triangle.lineTo(c.x(), c.y() + h); break;
      case QCS_UP: triangle.moveTo(c.x() - h, c.y() + h); triangle.lineTo(c.x() + h, c.y() + h); triangle.lineTo(c.x(), c.y() - h); break;
      case QCS_RIGHT: triangle.moveTo(c.x() - h, c.y() - h); triangle.lineTo(c.x() - h, c.y() + h); triangle.lineTo(c.x() + h, c.y()); break;
      default: triangle.moveTo(c.x() + h, c.y() - h); triangle.lineTo(c.x() + h, c.y() + h); triangle.lineTo(c.x() - h, c.y()); break;
    }
    triangle.closeSubpath();
    g.fillPath(triangle, Qt::black);
  }
  g.end();
  const Gdiplus::RectF area(0, 0, float(size.width()), float(size.height()));
  dc.Device()->DrawImage(frame, area, area, 1.0f, false);
}

LRESULT CQuickChart::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kEraseBackground:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE: {
      const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
      RecalcLayout();
      return result;
    }
    case WM_LBUTTONDOWN:
      if (m_title && m_host && PtInRectQ(m_title->Tab(IsVertical()), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
        m_title->Toggle(m_host->GetTimers());
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      TrackArrows(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_MOUSELEAVE);
      if (m_hovered) return 0;
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == 57670 || LOWORD(wParam) == 33095) {
        DoCallHelp(332, eTopic);
        return 1;
      }
      // The docking window hands the main window's commands here while the panel has the focus;
      // they are the main window's to run, the Design links' among them.
      return 0;
    case WM_DESTROY:
      if (m_app) m_app->UnregisterNotify(this);
      m_app = nullptr;
      DetachFromManager();
      if (m_host && m_host->GetSafeHwnd()) m_host->DestroyWindow();
      break;
    default:
      break;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace UIQCPanel
