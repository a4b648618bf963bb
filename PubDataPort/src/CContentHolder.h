#pragma once
// The published items in page order, as the publishers list them in the contents.
#include <vector>

#include "PubKit/CViewIterator.h"

enum EContentItemType : int32_t {
  kContentSubchart = 1,
  kContentChart = 2,
  kContentScenario = 3,
  kContentCover = 4,
  kContentContents = 5,
  kContentIndex = 6,
};

class CContentHolder : public CViewIterator::IViewIter {
public:
  struct Entry {
    int32_t type = 0;
    LONGLONG id = 0;
    int32_t level = -1;
  };

  void OnScenario(XChScenario* scenario, void* user) override;
  void OnChart(XChart* chart, void* user) override;
  void OnSubchart(XChSubChart* subChart, void* user) override;

  void Clear() { m_entries.clear(); }
  void Add(int32_t type) { m_entries.push_back({type, 0, -1}); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool GetEntry(int position, Entry& entry) const;
  int GetSubchartLevel(LONGLONG id) const;
  int GetMaxLevel() const;

private:
  std::vector<Entry> m_entries;
};
