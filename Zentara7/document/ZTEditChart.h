#pragma once
// One sub-chart as the chart windows of a document show it: the views that share it and the
// notices they follow. The model owns its edited charts; the last view to leave one deletes it.
#include <memory>
#include <vector>

#include "ZtCommon/ZTEditChartBase.h"

class CZTModel;

class CZTEditChart : public CZTEditChartBase {
public:
  CZTEditChart(CZTModel* model, XChSubChart* subChart, const CZTChartAttr* attributes = nullptr)
      : CZTEditChartBase(subChart, attributes), m_model(model) {}

  // When the last view leaves, the edited chart leaves its model and is deleted: the caller must
  // not touch it afterwards.
  bool RemoveView(CZTView* view) override;

private:
  CZTModel* m_model;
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
  // Deletes those that no view shows.
  void DeleteUnviewed();
  int GetCount() const { return static_cast<int>(m_charts.size()); }
  // A copy: a notice may remove edited charts while it walks.
  std::vector<CZTEditChart*> Charts() const;

private:
  std::vector<std::unique_ptr<CZTEditChart>> m_charts;
};
