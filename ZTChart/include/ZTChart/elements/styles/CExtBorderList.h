#pragma once
// The borders of cells that lie on a box's edge: each is drawn outside its cell, along the
// inside of the box's own border, over the rectangle it stands for. The list owns its items;
// the styles they point to belong to the caller and outlive the list.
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
  // A strip of the style: strips of equal styles share one item that covers them all, so that
  // the border is drawn once along the whole edge.
  void AddStrip(const CBoxStyle* style, const CDRect& rect) {
    for (ExtBorderInfoItem& item : m_items) {
      if (!style || !item.style || !item.style->IsEqual(*style)) continue;
      item.rect.UnionRect(item.rect, rect);
      return;
    }
    m_items.push_back({style, rect});
  }
  int GetCount() const { return int(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  void RemoveAll() { m_items.clear(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  std::vector<ExtBorderInfoItem> m_items;
};
