#pragma once
// The chart window of a project document: a child frame of the main window whose whole client is
// the tab window with one tab per chart. The document fills the tabs and creates the rulers when
// the frame opens and forwards its change notices here, so the tabs follow the project's charts.
// The views ask the frame for the tabs' shared scroll bar and the rulers.
#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/ChartWindow.h"
#include "document/ChartFrame.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildTabWnd.h"
#include "platform/ui/Frame.h"

class CZentaraView;
class XChPosition;

// Sent to a frame's windows for their first update.
constexpr UINT WM_INITIALUPDATE = 0x0364;

class CChildFrame : public CMDIChildWnd,
                    public IChartFrame,
                    public IRulerFrame,
                    public IChartWindow,
                    public INotifyElement {
public:
  CChildFrame();
  ~CChildFrame() override;

  // The frame the document template makes for each chart document.
  static CFrameWnd* Make() { return new CChildFrame; }

  CZTChildTabWnd& GetTabWnd() { return m_tabs; }

  // The chart's tab becomes the active one; its view, or null when no tab shows the chart.
  CZentaraView* ActivateChartTab(XChart* chart);
  // The view of the sub-chart's chart shows the sub-chart (and selects the box when given).
  CZentaraView* NavigateSubchart(XChSubChart* subChart, XChPosition* position);
  void LoadTabWidth(XProject* project) { m_tabs.LoadTabWidth(project); }
  // The tabs follow the document's project; true when any tab changed.
  bool ReloadChartTabs(CDocument* doc);
  bool RefreshChartTabs();
  // One undo step that puts the project's charts in the order of the tabs.
  void StoreChartTabOrder();
  void CreateRulers(XProject* project) { m_tabs.CreateRulers(IsProjectRulerVisible(project)); }
  void ShowRulers(bool show) { m_tabs.ShowRulers(show); }

  // The window shows maximised when asked for the default show state (-1).
  void ActivateFrame(int show = -1) override;
  BOOL OnCreateClient(CCreateContext* context) override;

  // IChartFrame
  void FillChartTabs(XProject* project, CZentaraDoc* document, XProject* current) override;
  void RebuildChartTabs(CZentaraDoc* document) override { ReloadChartTabs(document); }
  bool HasChartTabs() override { return m_tabs.GetTabCount() > 0; }
  int FindChartTab(XChart* chart) override { return m_tabs.FindChartTab(chart); }
  void SelectChartTab(int index) override { m_tabs.ActivateTab(index); }
  void ShowChart(XChart* chart) override;
  void SyncActiveView() override;
  // Views take the first update from WM_INITIALUPDATE.
  void SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) override;

  // IRulerFrame
  void ShowRuler(bool show) override { ShowRulers(show); }

  // IChartWindow
  bool HasTab(const CView* view) const override;
  bool IsActiveTab(const CView* view) const override;
  CWnd* GetTabScrollBar(int bar) const override;
  void UpdateRulers() override { m_tabs.UpdateGridRulers(); }
  void ScrollRulers(int dx, int dy) override { m_tabs.OnPanScrollGridRulers(dx, dy); }

  // INotifyElement: the document passes its notices on. A change of the charts updates the tabs.
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  void OnSize(UINT type, int cx, int cy);
  // Closes the editors that are open, then the window (and its document when it is the last).
  void OnClose();
  // The chart view of the frame that becomes active hears which view was active before it.
  LRESULT OnMDIActivate(WPARAM left, LPARAM entered);
  DECLARE_MESSAGE_MAP()

private:
  CZTChildTabWnd m_tabs;
};
