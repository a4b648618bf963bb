#pragma once
// The borders of cells that lie on a box's edge: each is drawn outside its cell, along the
// inside of the box's own border, over the rectangle it stands for.
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "vlx/ChartGeometry.h"

struct ExtBorderInfoItem {
  const CBoxStyle* style = nullptr;  // not owned
  CDRect rect;                       // inches; the drawing is clipped to it
};

class CExtBorderList {
public:
  void AddTail(const ExtBorderInfoItem& item) { m_items.push_back(item); }
  int GetCount() const { return int(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  void RemoveAll() { m_items.clear(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  std::vector<ExtBorderInfoItem> m_items;
};
