#pragma once
// The positions a sort reorders, grouped by their manager: each manager's list keeps the order
// in which its positions were added. A position without a manager (the root) is never added.
#include <memory>
#include <utility>
#include <vector>

#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

class CPositionSortMap {
public:
  using Entry = std::pair<XPtr<XChPosition>, std::unique_ptr<CXObjList>>;

  void Add(XChPosition* position);
  bool IsEmpty() const { return m_entries.empty(); }
  // In the order the managers were first met.
  const std::vector<Entry>& Entries() const { return m_entries; }

private:
  // The lists hold their positions without a reference: the project keeps them.
  std::vector<Entry> m_entries;
};
