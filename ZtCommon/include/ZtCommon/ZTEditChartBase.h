#pragma once
// The chart the main program edits: one chart root for a sub-chart, shared by every chart view
// that shows the sub-chart. It lists its views (without owning them), holds its sub-chart while a
// view shows it, and follows the engine's change notices by rebuilding itself between telling its
// views before and after.
#include <vector>

#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/XPtr.h"

class CZTView;
class ISelectionChange;
class XProject;
class XUpdator;

class CZTEditChartBase : public CZTChart {
public:
  CZTEditChartBase(XChSubChart* subChart, const CZTChartAttr* attributes);
  ~CZTEditChartBase() override;

  // Builds the chart of the branch under the position, or of the whole sub-chart.
  virtual void Init(XChPosition* root);
  using CZTChart::Init;
  virtual void OnItemsChanged(XUpdator* updator);
  virtual void OnSelectionChanged(ISelectionChange*, CZTView*) {}
  virtual void OnDocumentOpened(XProject*) {}
  virtual void OnDocumentClosed(XProject*) {}
  // A view is held once.
  virtual void AddView(CZTView* view);
  // False when the view was not held. The last view to leave releases the sub-chart.
  virtual bool RemoveView(CZTView* view);
  virtual bool HasView(CZTView* view) const;
  // Clears the selection of the first view.
  virtual void ClearSelection();

  const std::vector<CZTView*>& GetViews() const { return m_views; }
  int GetViewCount() const { return static_cast<int>(m_views.size()); }
  bool HoldsSubChart() const { return m_held.get() != nullptr; }
  // Set when the engine chart was deleted under the chart: the views must show another.
  bool IsRebuildPending() const { return m_bRebuildPending; }
  void SetRebuildPending(bool pending) { m_bRebuildPending = pending; }

private:
  std::vector<CZTView*> m_views;
  XPtr<XChSubChart> m_held;
  bool m_bRebuildPending = false;
};
