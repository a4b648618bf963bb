#include "frame/ChildTabWnd.h"

#include <algorithm>

#include <QWidget>

#include "ZTChart/view/CNotifySelectionProhibitor.h"
#include "document/ProjectCharts.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "frame/ZTDragTabControl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollView.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

CString ChartName(XChart* chart) {
  auto* object = dynamic_cast<XObject*>(chart);
  return object && object->HasName() ? object->GetName() : CString(u"--invalid name--");
}

void SetRedraw(CWnd* wnd, bool on) {
  if (QWidget* widget = wnd ? wnd->GetSafeHwnd() : nullptr) widget->setUpdatesEnabled(on);
}

// Paints the part of the window at once.
void RepaintBand(CWnd& wnd, const CRect& band) {
  QWidget* widget = wnd.GetSafeHwnd();
  if (widget && !band.IsRectEmpty()) widget->repaint(QRect(band.left, band.top, band.Width(), band.Height()));
}

// The part of the ruler a shift of its picture uncovered, widened by the margin.
CRect UncoveredBand(const CWnd& ruler, int shift, bool horizontal, int margin) {
  CRect band;
  ruler.GetClientRect(&band);
  LONG& start = horizontal ? band.left : band.top;
  LONG& end = horizontal ? band.right : band.bottom;
  if (shift > 0) {
    end = start + margin + shift;
  } else {
    start = end - margin + shift;
  }
  return band;
}

void ScrollPicture(CWnd& ruler, int shift, bool horizontal) {
  if (QWidget* widget = ruler.GetSafeHwnd()) widget->scroll(horizontal ? shift : 0, horizontal ? 0 : shift);
}

// Moves the window unless it stands at the rectangle (parent's client pixels) already.
void Place(CWnd* wnd, const CRect& rect) {
  QWidget* widget = wnd ? wnd->GetSafeHwnd() : nullptr;
  const QRect wanted(rect.left, rect.top, std::max(0, int(rect.Width())), std::max(0, int(rect.Height())));
  if (widget && widget->geometry() != wanted) wnd->MoveWindow(rect, FALSE);
}

// The new position of a scroll code, as the view itself computes it.
int ScrollTarget(const CZTView& view, int bar, UINT code, UINT thumb) {
  const int current = view.GetScrollPos(bar);
  const int line = bar == SB_HORZ ? view.GetLineSize().cx : view.GetLineSize().cy;
  const int page = bar == SB_HORZ ? view.GetPageSize().cx : view.GetPageSize().cy;
  long long target = current;
  switch (code) {
    case SB_LINEUP: target -= line; break;
    case SB_LINEDOWN: target += line; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_THUMBTRACK: target = thumb; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = 0x7FFFFFFF; break;
    default: break;
  }
  return int(std::clamp<long long>(target, 0, std::max(0, view.GetScrollLimit(bar))));
}

}  // namespace

BEGIN_MESSAGE_MAP(CZTChildTabWnd, CZTSecTabWnd)
ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

CZTChildTabWnd::CZTChildTabWnd() = default;

CZTChildTabWnd::~CZTChildTabWnd() = default;

BOOL CZTChildTabWnd::CreateTabCtrl(DWORD style, UINT id) {
  auto strip = std::make_unique<CZTDragTabControl>();
  strip->SetDragTabSink(this);
  if (!strip->Create(style | WS_VISIBLE, CRect(), this, id)) return FALSE;
  m_pTabCtrl = std::move(strip);
  return TRUE;
}

void CZTChildTabWnd::RecalcLayout() {
  SECTabControl* strip = GetTabControl();
  if (!strip || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int row = strip->m_nTabHeight;
  // What is left for the view above the bottom row.
  const CRect inside(0, 0, client.right, std::max<int>(0, client.bottom - row));
  const int inset = m_bRulersShown ? g_nRulerThickness : 0;
  int stripWidth = inside.Width();
  if (CWnd* bar = GetScrollBar()) {
    m_nTabAreaWidth = std::clamp<int>(m_nTabAreaWidth, 0, std::max<int>(0, inside.right - kMinScrollBarWidth));
    Place(bar, CRect(GetSizerRect().right, inside.bottom, inside.right, inside.bottom + row));
    stripWidth = m_nTabAreaWidth;
  }
  Place(strip, CRect(inside.left, inside.bottom, inside.left + stripWidth, inside.bottom + row));
  CWnd* active = nullptr;
  if (GetActiveTab(active)) Place(active, CRect(inside.left + inset, inside.top + inset, inside.right, inside.bottom));
  if (!m_bRulersShown) return;
  Place(&m_horzRuler, CRect(inside.left + inset, inside.top, inside.right, inside.top + inset));
  Place(&m_vertRuler, CRect(inside.left, inside.top + inset, inside.left + inset, inside.bottom));
  Place(&m_corner, CRect(0, 0, inset, inset));
}

BOOL CZTChildTabWnd::ActivateTab(CWnd* wnd, int index) {
  if (!CZTSecTabWnd::ActivateTab(wnd, index)) return FALSE;
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()); frame && dynamic_cast<CView*>(wnd))
    frame->SetActiveView(static_cast<CView*>(wnd));
  return TRUE;
}

void CZTChildTabWnd::OnEndTabsSwapping() {
  auto* frame = dynamic_cast<CChildFrame*>(GetParent());
  if (!frame) return;
  m_bStoringTabOrder = true;
  frame->StoreChartTabOrder();
  m_bStoringTabOrder = false;
}

CZentaraView* CZTChildTabWnd::GetChartView(int index) const { return dynamic_cast<CZentaraView*>(GetTabWnd(index)); }

CZentaraView* CZTChildTabWnd::GetActiveChartView() const {
  CWnd* active = nullptr;
  GetActiveTab(active);
  return dynamic_cast<CZentaraView*>(active);
}

int CZTChildTabWnd::GetActiveTabIndex() const {
  return GetTabControl() && GetTabCount() ? GetTabControl()->GetActiveTab() : -1;
}

CString CZTChildTabWnd::GetTabLabel(int index) const {
  return index >= 0 && index < GetTabCount() ? GetTabControl()->GetTab(index).m_csLabel : CString();
}

int CZTChildTabWnd::FindChartTab(XChart* chart) const {
  if (!chart) return -1;
  for (int i = 0; i < GetTabCount(); ++i)
    if (CZentaraView* view = GetChartView(i); view && view->GetXChart() == chart) return i;
  return -1;
}

bool CZTChildTabWnd::AddChartTab(CDocument* doc, XChSubChart* subChart, bool setSubChart) {
  XPtr<XChart> chart;
  if (!doc || !subChart || subChart->GetChart(&chart) < 0 || !chart || !doc->GetDocTemplate()) return false;
  auto* view = new CZentaraView;
  doc->AddView(view);
  if (!view->Create(nullptr, u"", WS_CHILD, CRect(), this, AFX_IDW_PANE_FIRST + UINT(GetTabCount()))) {
    delete view;
    return false;
  }
  view->m_bAutoDelete = TRUE;
  AddTab(view, ChartName(chart.get()).GetString());
  if (setSubChart) view->SetStartSubChart(subChart);
  auto* frame = dynamic_cast<CChildFrame*>(GetParent());
  if (!frame) return true;
  if (!doc->IsEmbedded()) {
    frame->InitialUpdateFrame(doc, TRUE);
  } else if (frame->IsWindowVisible()) {
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0);
  } else {
    CNotifySelectionProhibitor quiet;
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0);
  }
  return true;
}

void CZTChildTabWnd::CloseTab(int index) {
  CWnd* wnd = GetTabWnd(index);
  if (!wnd) return;
  auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
  if (frame && frame->GetActiveView() == wnd) frame->SetActiveView(nullptr);
  const bool wasActive = GetActiveTabIndex() == index;
  wnd->ShowWindow(SW_HIDE);
  wnd->SendMessage(WM_CLOSE);
  m_pTabCtrl->DeleteTab(index);
  if (wasActive && GetTabCount() > 0) ActivateTab(std::min(index, GetTabCount() - 1));
  RecalcLayout();
}

bool CZTChildTabWnd::MoveChartTab(XChart* chart, int newIndex) {
  const int index = FindChartTab(chart);
  if (newIndex < 0 || newIndex >= GetTabCount() || index < 0 || index == newIndex) return false;
  const CString label = GetTabLabel(index);
  CWnd* wnd = GetTabWnd(index);
  const bool wasActive = GetActiveTabIndex() == index;
  SetRedraw(this, false);
  m_pTabCtrl->DeleteTab(index);
  m_pTabCtrl->InsertTab(newIndex, label.GetString(), wnd);
  if (wasActive) m_pTabCtrl->ActivateTab(newIndex);
  SetRedraw(this, true);
  return true;
}

void CZTChildTabWnd::LabelTab(int index, const CString& label) {
  GetTabControl()->GetTab(index).m_csLabel = label;
  GetTabControl()->RecalcLayout();
}

bool CZTChildTabWnd::CloseGoneTabs(CDocument* doc, const std::vector<XChart*>& charts) {
  CNotifySelectionProhibitor quiet;
  bool closed = false;
  for (int i = GetTabCount() - 1; i >= 0; --i) {
    CZentaraView* view = GetChartView(i);
    if (!view || std::find(charts.begin(), charts.end(), view->GetXChart()) != charts.end()) continue;
    // Closing the last view must not take the document with it.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CloseTab(i);
    doc->m_bAutoDelete = autoDelete;
    closed = true;
  }
  return closed;
}

CWnd* CZTChildTabWnd::AddMissingTab(CDocument* doc, XChart* chart, XChSubChart* current) {
  XPtr<XChart> currentChart;
  XPtr<XChSubChart> shown;
  if (current && current->GetChart(&currentChart) >= 0 && currentChart.get() == chart) {
    shown = current;
  } else {
    chart->GetMainSubChart(&shown);
  }
  if (!AddChartTab(doc, shown.get(), true)) return nullptr;
  return GetTabWnd(FindChartTab(chart));
}

bool CZTChildTabWnd::SyncChartTabs(CDocument* doc, XChScenario* scenario) {
  if (!doc || !scenario || m_bStoringTabOrder) return false;
  std::vector<XPtr<XChart>> held;
  XPtr<XIterator> enumerated;
  scenario->EnumCharts(&enumerated);
  ForEachOf<XChart>(enumerated, [&held](XChart* chart) { held.emplace_back(chart); });
  auto* chartDoc = dynamic_cast<CZentaraDoc*>(doc);
  XProject* project = chartDoc ? chartDoc->GetXProject() : nullptr;
  if (held.empty() || !project) return false;
  std::vector<XChart*> charts;
  for (const XPtr<XChart>& chart : held) charts.push_back(chart.get());

  bool changed = CloseGoneTabs(doc, charts);
  CWnd* noted = nullptr;
  GetActiveTab(noted);
  CWnd* toActivate = noted;
  XPtr<XChSubChart> current;
  project->GetFirstSubChart(&current);
  SetRedraw(noted, changed);
  for (int index = 0; index < int(charts.size()); ++index) {
    XChart* chart = charts[size_t(index)];
    if (FindChartTab(chart) < 0) {
      if (CWnd* added = AddMissingTab(doc, chart, current.get())) {
        SetRedraw(toActivate, true);
        toActivate = added;
        changed = true;
      }
    }
    if (FindChartTab(chart) < 0) continue;
    changed |= MoveChartTab(chart, index);
    if (const CString name = ChartName(chart); GetTabLabel(index) != name) {
      LabelTab(index, name);
      changed = true;
    }
  }
  if (toActivate) {
    if (changed) {
      CWnd* active = nullptr;
      GetActiveTab(active);
      if (active != toActivate) ActivateTab(toActivate);
      Invalidate(TRUE);
    }
    SetRedraw(toActivate, true);
  }
  return changed;
}

void CZTChildTabWnd::CreateRulers(bool show) {
  m_bRulersShown = show;
  for (CChartGridRuler* ruler : {&m_horzRuler, &m_vertRuler, &m_corner}) ruler->Create(this);
}

CChartGridRuler& CZTChildTabWnd::GetRuler(CChartGridRuler::EKind kind) {
  switch (kind) {
    case CChartGridRuler::kHorizontal: return m_horzRuler;
    case CChartGridRuler::kVertical: return m_vertRuler;
    default: return m_corner;
  }
}

void CZTChildTabWnd::ShowRulers(bool show) {
  if (show == m_bRulersShown) return;
  m_bRulersShown = show;
  for (CChartGridRuler* ruler : {&m_horzRuler, &m_vertRuler, &m_corner}) ruler->ShowWindow(show ? SW_SHOW : SW_HIDE);
  RecalcLayout();
  CWnd* active = nullptr;
  if (!GetActiveTab(active)) return;
  // The view's edges, where the rulers came or went.
  CRect client;
  active->GetClientRect(&client);
  constexpr int kEdge = 5;
  RepaintBand(*active, CRect(client.left, client.top, client.right, client.top + kEdge));
  RepaintBand(*active, CRect(client.left, client.top, client.left + kEdge, client.bottom));
}

void CZTChildTabWnd::UpdateGridRulers() {
  if (!m_bRulersShown) return;
  for (CChartGridRuler* ruler : {&m_horzRuler, &m_vertRuler}) {
    CRect client;
    ruler->GetClientRect(&client);
    RepaintBand(*ruler, client);
  }
}

void CZTChildTabWnd::OnPanScrollGridRulers(int dx, int dy) {
  if (!m_bRulersShown) return;
  const auto move = [](CChartGridRuler& ruler, int shift, bool horizontal) {
    if (!ruler.GetSafeHwnd() || shift == 0) return;
    ScrollPicture(ruler, shift, horizontal);
    RepaintBand(ruler, UncoveredBand(ruler, shift, horizontal, 0));
  };
  move(m_horzRuler, dx, true);
  move(m_vertRuler, dy, false);
}

LRESULT CZTChildTabWnd::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
  return ScrollActiveView(SB_HORZ, WM_HSCROLL, wParam, lParam);
}

LRESULT CZTChildTabWnd::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
  return ScrollActiveView(SB_VERT, WM_VSCROLL, wParam, lParam);
}

LRESULT CZTChildTabWnd::ScrollActiveView(int bar, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* active = nullptr;
  GetActiveTab(active);
  auto* view = dynamic_cast<CZTView*>(active);
  if (!view) {
    if (active) active->SendMessage(message, wParam, lParam);
    return 0;
  }
  const int current = view->GetScrollPos(bar);
  const int target = ScrollTarget(*view, bar, LOWORD(wParam), HIWORD(wParam));
  if (target == current) return 0;
  const int shift = current - target;
  const bool horizontal = bar == SB_HORZ;
  CChartGridRuler& ruler = horizontal ? m_horzRuler : m_vertRuler;
  ScrollPicture(ruler, shift, horizontal);
  view->SendMessage(message, wParam, lParam);
  RepaintBand(ruler, UncoveredBand(ruler, shift, horizontal, g_nRulerThickness));
  return 0;
}
