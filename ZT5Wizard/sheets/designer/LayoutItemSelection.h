#pragma once
// The designer's selection: runs of items inside one cell (CItemSel) and rectangles of cells
// (CCellSel), the click rules that change it, and the merging and splitting of cells.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <functional>
#include <vector>

#include "sheets/designer/LayoutItems.h"
#include "vlx/XObj.h"

class CL6ItemStyle;

namespace designer {

// Answers false to stop the pass.
using ItemVisitor = std::function<bool(vlxl6::ILSItem*)>;

class ISelItem : public virtual vlx::XObj {
public:
  virtual bool contains(vlxl6::ILSItem* item) = 0;
  // The entry a Shift-click on the item makes of this one: itself, a new one or none.
  virtual XPtr<ISelItem> extendTo(vlxl6::ILSItem* item) = 0;
  // The entry adjusted to the layout as it is now; none when it selects nothing any more.
  virtual XPtr<ISelItem> normalize(vlxl6::ILSBoxLayout* layout) = 0;
  virtual bool forEachItem(vlxl6::ILSBoxLayout* layout, const ItemVisitor& visit) = 0;
};

// Items whose index in the first item's cell lies between the first's and the last's.
class ZT5WIZARD_API CItemSel : public vlx::CObj, public ISelItem {
public:
  CItemSel(vlxl6::ILSItem* first, vlxl6::ILSItem* last) : m_first(first), m_last(last) {}
  bool contains(vlxl6::ILSItem* item) override;
  XPtr<ISelItem> extendTo(vlxl6::ILSItem* item) override;
  XPtr<ISelItem> normalize(vlxl6::ILSBoxLayout* layout) override;
  bool forEachItem(vlxl6::ILSBoxLayout* layout, const ItemVisitor& visit) override;

  vlxl6::ILSItem* first() const { return m_first.get(); }
  vlxl6::ILSItem* last() const { return m_last.get(); }
  // The smaller and the larger index of the run, negative ones counting as 0.
  std::pair<LONG, LONG> indexRange() const;

private:
  XPtr<vlxl6::ILSItem> m_first, m_last;
};

// Cells from left to right and top to bottom; right and bottom exclusive.
struct ZT5WIZARD_API CCellRect {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  bool Contains(const CCellPos& pos) const {
    return pos.column >= left && pos.column < right && pos.row >= top && pos.row < bottom;
  }
  bool Overlaps(const CCellRect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  CCellRect Union(const CCellRect& o) const;
  bool operator==(const CCellRect&) const = default;
};

class ZT5WIZARD_API CCellSel : public vlx::CObj, public ISelItem {
public:
  // The rectangle from the anchor to the target, grown over every merged cell it touches.
  CCellSel(vlxl6::ILSBoxLayout* layout, const CCellPos& anchor, const CCellPos& target);
  bool contains(vlxl6::ILSItem* item) override;
  XPtr<ISelItem> extendTo(vlxl6::ILSItem* item) override;
  XPtr<ISelItem> normalize(vlxl6::ILSBoxLayout* layout) override;
  bool forEachItem(vlxl6::ILSBoxLayout* layout, const ItemVisitor& visit) override;

  const CCellRect& rect() const { return m_rect; }

private:
  void spanTo(vlxl6::ILSBoxLayout* layout, const CCellPos& target);

  CCellPos m_anchor;
  CCellRect m_rect;
};

// The rectangles of the merged cells of the layout's grid and areas.
ZT5WIZARD_API std::vector<CCellRect> MergedCells(vlxl6::ILSBoxLayout* layout);

class ZT5WIZARD_API CLayoutItemSelection {
public:
  explicit CLayoutItemSelection(vlxl6::ILSBoxLayout* layout = nullptr) : m_layout(layout) {}
  void setLayout(vlxl6::ILSBoxLayout* layout) { m_layout = XPtr<vlxl6::ILSBoxLayout>(layout); }
  vlxl6::ILSBoxLayout* layout() const { return m_layout.get(); }

  // A click on the item (or on nothing); whether the selection changed.
  bool click(vlxl6::ILSItem* item, bool shift, bool ctrl);
  void clear() { m_entries.clear(); }
  bool empty() const { return m_entries.empty(); }
  const std::vector<XPtr<ISelItem>>& entries() const { return m_entries; }
  void add(const XPtr<ISelItem>& entry) { m_entries.push_back(entry); }

  bool contains(vlxl6::ILSItem* item) const;
  bool forEachItem(const ItemVisitor& visit) const;
  // The selected items, empty placeholders left out.
  std::vector<XPtr<vlxl6::ILSItem>> items() const;
  LONG itemCount() const { return LONG(items().size()); }
  // The items the entries cover, each time an entry covers one (placeholders left out), and
  // whether one of them is a sub-box: what enables the page's buttons.
  int countItems(vlxl6::ILSBoxLayout* layout) const;
  bool hasFilledLayout(vlxl6::ILSBoxLayout* layout) const;
  void normalize();

  // The whole selection as one rectangle of cells; false when it is not one.
  bool asCellRect(CCellRect& rect) const;
  // 0 not merged, 1 one merged cell, 2 mixed; false when the cells cannot be merged.
  bool canMerge(int& state) const;
  // Merges (or splits) the selected cells; the selection becomes their rectangle.
  bool merge(bool on);

  // The item styles of the selection: the first copied, the rest intersected.
  bool readItemStyle(CL6ItemStyle& style) const;
  // The record to each selected item; picture fields never take the show-label flag.
  void writeItemStyle(const CL6ItemStyle& style) const;
  static void writeItemStyle(vlxl6::ILSItem* item, const CL6ItemStyle& style);

  bool noItemCanShowLabel() const;
  bool noItemHoldsText() const;
  bool containsSubBox() const;

private:
  bool every(const std::function<bool(vlxl6::ILSItem*)>& test) const;

  XPtr<vlxl6::ILSBoxLayout> m_layout;
  std::vector<XPtr<ISelItem>> m_entries;
};

}  // namespace designer
