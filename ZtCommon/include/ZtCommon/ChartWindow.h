#pragma once
// What a chart view asks of the chart window that holds it; the program's child frame implements
// it. The window shows its views as tabs that share one pair of scroll bars, which only the shown
// tab may move, and has rulers that follow the shown view.
class CView;
class CWnd;

class IChartWindow {
public:
  // Whether the view is one of the tabs.
  virtual bool HasTab(const CView* view) const = 0;
  // Whether the view is the shown tab.
  virtual bool IsActiveTab(const CView* view) const = 0;
  // The shared scroll bar of the direction (SB_HORZ or SB_VERT); null when there is none.
  virtual CWnd* GetTabScrollBar(int bar) const = 0;
  // The rulers show the view's chart again, or move with its panning by pixels.
  virtual void UpdateRulers() = 0;
  virtual void ScrollRulers(int dx, int dy) = 0;

protected:
  ~IChartWindow() = default;
};
