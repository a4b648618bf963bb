#pragma once
// What the document asks of the main program's chart windows and of the template that makes them.
// A chart window shows the charts of its document as tabs; the program's child frame implements
// IChartFrame, its document template IChartFrameTemplate.
#include "platform/Types.h"

class CDocument;
class CFrameWnd;
class CZentaraDoc;
class XChart;
class XProject;

class IChartFrame {
public:
  // Fills the tabs with the charts of the project that the document shows, the current
  // project's chart in front.
  virtual void FillChartTabs(XProject* project, CZentaraDoc* document, XProject* current) = 0;
  // The tabs again from what the document now holds.
  virtual void RebuildChartTabs(CZentaraDoc* document) = 0;
  // False while the frame holds no tab.
  virtual bool HasChartTabs() = 0;
  // The tab of the chart; negative when none shows it.
  virtual int FindChartTab(XChart* chart) = 0;
  virtual void SelectChartTab(int index) = 0;
  // The chart's tab comes to the front; a chart of another scenario, which has none, gets one.
  virtual void ShowChart(XChart* chart) = 0;
  // The active tab's view becomes the frame's active view.
  virtual void SyncActiveView() = 0;
  // Sends the message to every window inside the frame.
  virtual void SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
  ~IChartFrame() = default;
};

class IChartFrameTemplate {
public:
  // A new chart window of the document inside the main frame; null when none could be made.
  virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* mainFrame) = 0;
  // Creates the frame's views and lets them take up the document, shown or not.
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) = 0;

protected:
  ~IChartFrameTemplate() = default;
};
