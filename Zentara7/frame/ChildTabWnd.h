#pragma once
// The client of a chart window: one tab per chart of the project's first scenario, each showing
// a chart view, in chart order and labelled with the chart's name, and the grid rulers along the
// top and left edges of the active view. The tabs follow the project; a tab the user drags to a
// new place reorders the project's charts instead.
//
// The platform's chart view keeps its own scroll bars, so the tab window's layout leaves no room
// for a vertical one; its horizontal bar stays beside the tab strip as the tab kit places it.
#include <vector>

#include "ZTViewCtrl/ZTSecTabWnd.h"
#include "frame/ChartGridRuler.h"

class CDocument;
class CZentaraView;
class XChart;
class XChScenario;
class XChSubChart;

class CZTChildTabWnd : public CZTSecTabWnd {
public:
  CZTChildTabWnd();
  ~CZTChildTabWnd() override;

  // A strip whose tabs drag, with this window as its sink.
  BOOL CreateTabCtrl(DWORD style, UINT id) override;
  // The strip and scroll bar in the bottom row, the active view above, inset by the rulers.
  void RecalcLayout() override;
  // The activated tab's view becomes the frame's active view.
  BOOL ActivateTab(CWnd* wnd, int index) override;
  using CZTSecTabWnd::ActivateTab;
  // The frame writes the dragged order into the project.
  void OnEndTabsSwapping() override;

  // The tabs
  // The tab's window when it is a chart view; null otherwise.
  CZentaraView* GetChartView(int index) const;
  CZentaraView* GetActiveChartView() const;
  int GetActiveTabIndex() const;
  CString GetTabLabel(int index) const;
  // The first tab showing the chart; -1 for none.
  int FindChartTab(XChart* chart) const;
  // A new last tab with a view of the sub-chart's chart, which shows the sub-chart when asked.
  bool AddChartTab(CDocument* doc, XChSubChart* subChart, bool setSubChart);
  void CloseTab(int index);
  bool MoveChartTab(XChart* chart, int newIndex);
  // Closes, adds, moves and relabels tabs until they match the scenario's charts; true when any
  // tab changed. Nothing happens while the tab order is being stored.
  bool SyncChartTabs(CDocument* doc, XChScenario* scenario);
  bool IsStoringTabOrder() const { return m_bStoringTabOrder; }

  // The rulers
  void CreateRulers(bool show);
  void ShowRulers(bool show);
  bool AreRulersShown() const { return m_bRulersShown; }
  CChartGridRuler& GetRuler(CChartGridRuler::EKind kind);
  // The two rulers repaint; nothing while they are hidden.
  void UpdateGridRulers();
  // The rulers move with a pan of the view by pixels; nothing while they are hidden.
  void OnPanScrollGridRulers(int dx, int dy);

protected:
  // The active view scrolls, and the ruler of the direction moves with it.
  LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  LRESULT ScrollActiveView(int bar, UINT message, WPARAM wParam, LPARAM lParam);
  // Closes the tabs whose chart is not among the charts; true when one closed.
  bool CloseGoneTabs(CDocument* doc, const std::vector<XChart*>& charts);
  // The chart's tab at the index, with the chart's name; null when it could not be made.
  CWnd* AddMissingTab(CDocument* doc, XChart* chart, XChSubChart* current);
  void LabelTab(int index, const CString& label);

  CChartGridRuler m_horzRuler{CChartGridRuler::kHorizontal};
  CChartGridRuler m_vertRuler{CChartGridRuler::kVertical};
  CChartGridRuler m_corner{CChartGridRuler::kCorner};
  bool m_bRulersShown = false;
  bool m_bStoringTabOrder = false;
};
