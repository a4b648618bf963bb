#pragma once
// One sub-chart as the chart windows of a document show it: the views that share it and the
// notices they follow. The model owns its edited charts; the last view to leave one deletes it.
#include <memory>
#include <vector>

#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CZTModel;
class CZTView;
class ISelectionChange;
class XProject;
class XUpdator;

class CZTEditChart {
public:
  CZTEditChart(CZTModel* model, XChSubChart* subChart) : m_model(model), m_subChart(subChart) {}
  virtual ~CZTEditChart() = default;
  CZTEditChart(const CZTEditChart&) = delete;
  CZTEditChart& operator=(const CZTEditChart&) = delete;

  XChSubChart* GetSubChart() const { return m_subChart.get(); }
  // A view is held once.
  void AddView(CZTView* view);
  bool HasView(CZTView* view) const;
  int GetViewCount() const { return static_cast<int>(m_views.size()); }
  // False when the view was not held. When the last view leaves, the edited chart leaves its
  // model and is deleted: the caller must not touch it afterwards.
  bool RemoveView(CZTView* view);

  virtual void OnItemsChanged(XUpdator*) {}
  virtual void OnSelectionChanged(ISelectionChange*, CZTView*) {}
  virtual void OnDocumentOpened(XProject*) {}
  virtual void OnDocumentClosed(XProject*) {}

private:
  CZTModel* m_model;
  XPtr<XChSubChart> m_subChart;
  std::vector<CZTView*> m_views;
};

// The model's edited charts, owned.
class CZTEditChartList {
public:
  // Nothing happens for null.
  void Add(CZTEditChart* chart);
  // The first whose sub-chart it is; null when none.
  CZTEditChart* Find(XChSubChart* subChart) const;
  // Takes it out and deletes it; nothing happens when it is not listed.
  void Remove(CZTEditChart* chart);
  // Deletes them from the tail.
  void DeleteAll();
  int GetCount() const { return static_cast<int>(m_charts.size()); }
  // A copy: a notice may remove edited charts while it walks.
  std::vector<CZTEditChart*> Charts() const;

private:
  std::vector<std::unique_ptr<CZTEditChart>> m_charts;
};
