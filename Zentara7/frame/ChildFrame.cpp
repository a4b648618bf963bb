#include "frame/ChildFrame.h"

#include <QMdiSubWindow>
#include <QWidget>

#include "VLZtxx/ClassIds.h"
#include "vlx/XCommand.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/ProjectCharts.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinApp.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

constexpr DWORD kTabWindowStyle = 0x0002;
constexpr UINT kStoreTabOrderName = 410;
// The chart changes that can add, remove, rename or reorder tabs.
constexpr DWORD kChartTabChanges = 0x1B;

// The active chart view of a chart window, or null.
CZentaraView* ActiveChartViewOf(WPARAM widget) {
  auto* frame = dynamic_cast<CChildFrame*>(CWnd::FromHandle(reinterpret_cast<HWND>(widget)));
  return frame ? dynamic_cast<CZentaraView*>(frame->GetActiveView()) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::OnCreateClient(CCreateContext*) {
  if (!m_tabs.Create(this, WS_CHILD | WS_VISIBLE | kTabWindowStyle, AFX_IDW_PANE_FIRST)) return FALSE;
  CRect client;
  GetClientRect(&client);
  m_tabs.MoveWindow(client);
  return TRUE;
}

void CChildFrame::OnSize(UINT, int cx, int cy) {
  if (m_tabs.GetSafeHwnd()) m_tabs.MoveWindow(0, 0, cx, cy);
}

void CChildFrame::ActivateFrame(int show) {
  if (show != -1) {
    CMDIChildWnd::ActivateFrame(show);
    return;
  }
  CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
  // Inside the main window's MDI area it is the sub-window that maximises.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(GetSafeHwnd()->parentWidget())) sub->showMaximized();
}

CZentaraView* CChildFrame::ActivateChartTab(XChart* chart) {
  const int index = m_tabs.FindChartTab(chart);
  if (index < 0) return nullptr;
  if (index != m_tabs.GetActiveTabIndex()) m_tabs.ActivateTab(index);
  return m_tabs.GetChartView(index);
}

void CChildFrame::ShowChart(XChart* chart) {
  if (!chart || ActivateChartTab(chart)) return;
  // The tabs hold the first scenario's charts; another's is shown in a tab of its own until the
  // tabs are next matched to that scenario.
  XPtr<XChSubChart> top;
  if (chart->GetMainSubChart(&top) && m_tabs.AddChartTab(GetActiveDocument(), top.get(), true)) ActivateChartTab(chart);
}

CZentaraView* CChildFrame::NavigateSubchart(XChSubChart* subChart, XChPosition* position) {
  XPtr<XChart> chart;
  if (!subChart || subChart->GetChart(&chart) < 0) return nullptr;
  const int index = m_tabs.FindChartTab(chart.get());
  CZentaraView* view = m_tabs.GetChartView(index);
  if (!view) return nullptr;
  view->NavigateSubchart(subChart, position);
  if (index != m_tabs.GetActiveTabIndex()) m_tabs.ActivateTab(index);
  if (position) view->DoSelectPosition(position, false, false);
  return view;
}

LRESULT CChildFrame::OnMDIActivate(WPARAM left, LPARAM entered) {
  const WPARAM self = reinterpret_cast<WPARAM>(GetSafeHwnd());
  auto* view = dynamic_cast<CZentaraView*>(GetActiveView());
  if (!view) return 0;
  if (WPARAM(entered) == self)
    view->Activate(ActiveChartViewOf(left));
  else if (left == self)
    view->DeActivate(ActiveChartViewOf(WPARAM(entered)));
  return 0;
}

void CChildFrame::SyncActiveView() {
  CZentaraView* view = m_tabs.GetActiveChartView();
  if (!view) return;
  // The selection change is announced once.
  CZTSelChanger batch(view);
  SetActiveView(view);
}

bool CChildFrame::ReloadChartTabs(CDocument* doc) {
  auto* chartDoc = dynamic_cast<CZentaraDoc*>(doc);
  XProject* project = chartDoc ? chartDoc->GetXProject() : nullptr;
  XPtr<XChScenario> scenario;
  if (!project || !FirstScenario(project, scenario)) return false;
  return m_tabs.SyncChartTabs(doc, scenario.get());
}

bool CChildFrame::RefreshChartTabs() {
  auto* view = dynamic_cast<CZentaraView*>(GetActiveView());
  CDocument* doc = view ? view->GetDocument() : nullptr;
  if (!doc) return false;
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  const bool wasAppsView = app && app->GetActiveZTView() == view;
  const bool changed = ReloadChartTabs(doc);
  if (changed && wasAppsView && GetActiveView() != view) {
    if (auto* now = dynamic_cast<CZTView*>(GetActiveView())) CZTSelChanger announce(now);
  }
  return changed;
}

void CChildFrame::StoreChartTabOrder() {
  auto* view = dynamic_cast<CZentaraView*>(GetActiveView());
  CZTModel* model = view ? view->GetModel() : nullptr;
  if (!m_tabs.GetTabCount() || !model) return;
  // Each chart goes after the one before it, so the list runs in tab order.
  CXObjList charts;
  for (int i = 0; i < m_tabs.GetTabCount(); ++i)
    if (CZentaraView* tab = m_tabs.GetChartView(i); tab && tab->GetXChart()) charts.AddTail(tab->GetXChart());
  if (!charts.GetCount()) return;
  GetMainResources();
  CString name;
  AfxLoadString(kStoreTabOrderName, name);
  CZTTransaction step(model, name.GetString());
  model->DoCommand(CZTCommand(XCommand(kMoveAfterCode, nullptr, &charts), 0, 0));
}

void CChildFrame::FillChartTabs(XProject* project, CZentaraDoc* document, XProject*) {
  LoadTabWidth(project);
  ReloadChartTabs(document);
  CreateRulers(project);
}

void CChildFrame::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* widget = GetSafeHwnd();
  if (!widget) return;
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    CWnd* wnd = CWnd::FromHandle(child);
    if (!wnd) continue;
    if (auto* view = dynamic_cast<CView*>(wnd); view && message == WM_INITIALUPDATE) {
      view->OnInitialUpdate();
    } else {
      wnd->SendMessage(message, wParam, lParam);
    }
  }
}

bool CChildFrame::HasTab(const CView* view) const {
  for (int i = 0; i < m_tabs.GetTabCount(); ++i)
    if (m_tabs.GetTabWnd(i) == view) return true;
  return false;
}

bool CChildFrame::IsActiveTab(const CView* view) const {
  CWnd* active = nullptr;
  return m_tabs.GetActiveTab(active) && active == view;
}

CWnd* CChildFrame::GetTabScrollBar(int bar) const { return bar == SB_HORZ ? m_tabs.GetScrollBar() : nullptr; }

void CChildFrame::OnItemsChanged(XUpdator* updator) {
  if (updator && (updator->GetChangeFlags(vlx::kChartClass) & kChartTabChanges)) RefreshChartTabs();
  if (m_tabs.GetTabCount() < 2) return;
  CWnd* active = nullptr;
  m_tabs.GetActiveTab(active);
  if (auto* view = dynamic_cast<CZTView*>(active)) {
    CScrollLockGuard locked(view);
    view->UpdateZoomBars();
  }
}

void CChildFrame::OnClose() {
  CWaitCursor wait;
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  // The last window of a document closes the document, once it may.
  CDocument* doc = GetActiveDocument();
  if (doc && doc->GetFrames() == std::vector<CFrameWnd*>{this}) {
    if (doc->SaveModified()) doc->OnCloseDocument();
    return;
  }
  DestroyWindow();
}
