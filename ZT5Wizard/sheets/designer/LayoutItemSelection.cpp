#include "sheets/designer/LayoutItemSelection.h"

#include <algorithm>
#include <map>
#include <set>

#include "VLZtxx/records/CL6ItemStyle.h"

namespace designer {

namespace {

using Item = vlxl6::ILSItem;

LONG indexOf(Item* item) { return item ? std::max<LONG>(item->GetIndex(), 0) : 0; }

// Every member of an item style: what the designer reads and writes of it.
constexpr LONG kAllItemMembers = 0x7F;

void visitCell(vlxl6::ILSCell* cell, LONG from, LONG to, const ItemVisitor& visit, bool& going) {
  const auto items = ItemsOf(cell);
  for (LONG i = from; going && i <= to && i < LONG(items.size()); ++i) going = visit(items[i].get());
}

}  // namespace

CCellRect CCellRect::Union(const CCellRect& o) const {
  return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

std::vector<CCellRect> MergedCells(vlxl6::ILSBoxLayout* layout) {
  std::vector<CCellRect> merged;
  const LONG columns = ColumnCount(layout);
  for (LONG column = -4; column < columns; ++column)
    for (LONG row = 0; row < RowCount(layout, column); ++row) {
      LONG across = 0, down = 0;
      SpansOf(CellAt(layout, {row, column}).get(), across, down);
      if (across * down > 1) merged.push_back({column, row, column + across, row + down});
    }
  return merged;
}

// --- A run of items ---

std::pair<LONG, LONG> CItemSel::indexRange() const {
  const LONG a = indexOf(m_first.get()), b = indexOf(m_last.get());
  return {std::min(a, b), std::max(a, b)};
}

bool CItemSel::contains(Item* item) {
  vlxl6::ILSCell* cell = CellOf(m_first.get());
  if (!item || !cell || CellOf(item) != cell) return false;
  const auto [low, high] = indexRange();
  const LONG index = indexOf(item);
  return index >= low && index <= high;
}

XPtr<ISelItem> CItemSel::extendTo(Item* item) {
  if (!item) return {};
  if (CellOf(item) == CellOf(m_first.get())) {
    m_last = XPtr<Item>(item);
    return XPtr<ISelItem>(this);
  }
  CCellPos from, to;
  if (!PositionOf(m_first.get(), from) || !PositionOf(item, to) || from.column < 0 || to.column < 0) return {};
  return XPtr<ISelItem>(new CCellSel(LayoutOf(CellOf(item)), from, to));
}

XPtr<ISelItem> CItemSel::normalize(vlxl6::ILSBoxLayout*) {
  if (!CellOf(m_first.get())) {
    m_first = m_last;
    return CellOf(m_first.get()) ? XPtr<ISelItem>(this) : XPtr<ISelItem>();
  }
  if (CellOf(m_last.get()) != CellOf(m_first.get())) m_last = m_first;
  return XPtr<ISelItem>(this);
}

bool CItemSel::forEachItem(vlxl6::ILSBoxLayout*, const ItemVisitor& visit) {
  vlxl6::ILSCell* cell = CellOf(m_first.get());
  if (!cell) return true;
  bool going = true;
  if (IsCellEmpty(cell)) return visit(m_first.get());  // the placeholder of an empty cell
  const auto [low, high] = indexRange();
  visitCell(cell, low, high, visit, going);
  return going;
}

// --- A rectangle of cells ---

CCellSel::CCellSel(vlxl6::ILSBoxLayout* layout, const CCellPos& anchor, const CCellPos& target) : m_anchor(anchor) {
  spanTo(layout, target);
}

void CCellSel::spanTo(vlxl6::ILSBoxLayout* layout, const CCellPos& target) {
  m_rect = {std::min(m_anchor.column, target.column), std::min(m_anchor.row, target.row),
            std::max(m_anchor.column, target.column) + 1, std::max(m_anchor.row, target.row) + 1};
  std::vector<CCellRect> merged = MergedCells(layout);
  for (bool grown = true; grown;) {
    grown = false;
    for (auto it = merged.begin(); it != merged.end(); ++it)
      if (it->Overlaps(m_rect)) {
        m_rect = m_rect.Union(*it);
        merged.erase(it);
        grown = true;
        break;
      }
  }
}

bool CCellSel::contains(Item* item) {
  CCellPos pos;
  return PositionOf(item, pos) && m_rect.Contains(pos);
}

XPtr<ISelItem> CCellSel::extendTo(Item* item) {
  CCellPos pos;
  if (!PositionOf(item, pos) || pos.column < 0) return {};
  spanTo(LayoutOf(CellOf(item)), pos);
  return XPtr<ISelItem>(this);
}

XPtr<ISelItem> CCellSel::normalize(vlxl6::ILSBoxLayout* layout) {
  const LONG rows = RowCount(layout, 0), columns = ColumnCount(layout);
  m_anchor.column = std::min(m_anchor.column, columns);
  m_rect.left = std::min(m_rect.left, columns - 1);
  m_rect.right = std::min(m_rect.right, columns);
  m_anchor.row = std::min(m_anchor.row, rows - 1);
  m_rect.top = std::min(m_rect.top, rows - 1);
  m_rect.bottom = std::min(m_rect.bottom, rows);
  return XPtr<ISelItem>(this);
}

bool CCellSel::forEachItem(vlxl6::ILSBoxLayout* layout, const ItemVisitor& visit) {
  bool going = true;
  for (LONG row = m_rect.top; going && row < m_rect.bottom; ++row)
    for (LONG column = m_rect.left; going && column < m_rect.right; ++column) {
      XPtr<vlxl6::ILSCell> cell = CellAt(layout, {row, column});
      LONG across = 0, down = 0;
      SpansOf(cell.get(), across, down);
      if (across && down && !IsCellEmpty(cell.get())) visitCell(cell.get(), 0, ItemCount(cell.get()) - 1, visit, going);
    }
  return going;
}

// --- The selection ---

bool CLayoutItemSelection::click(Item* item, bool shift, bool ctrl) {
  if (ctrl || m_entries.empty()) {
    if (!item) return false;
    std::erase_if(m_entries, [&](const XPtr<ISelItem>& entry) {
      auto* run = dynamic_cast<CItemSel*>(entry.get());
      return run && run->first() == item && run->last() == item;
    });
    m_entries.push_back(XPtr<ISelItem>(new CItemSel(item, item)));
    return true;
  }
  if (shift) {
    if (!item) return false;
    XPtr<ISelItem> extended = m_entries.back()->extendTo(item);
    if (extended) m_entries.back() = extended;
    else m_entries.push_back(XPtr<ISelItem>(new CItemSel(item, item)));
    return true;
  }
  m_entries.clear();
  if (item) m_entries.push_back(XPtr<ISelItem>(new CItemSel(item, item)));
  return true;
}

bool CLayoutItemSelection::contains(Item* item) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const XPtr<ISelItem>& e) { return e->contains(item); });
}

bool CLayoutItemSelection::forEachItem(const ItemVisitor& visit) const {
  for (const auto& entry : m_entries)
    if (!entry->forEachItem(m_layout.get(), visit)) return false;
  return true;
}

std::vector<XPtr<Item>> CLayoutItemSelection::items() const {
  std::vector<XPtr<Item>> found;
  forEachItem([&](Item* item) {
    if (!IsPlaceholder(item) && std::none_of(found.begin(), found.end(), [&](const auto& f) { return f.get() == item; }))
      found.push_back(XPtr<Item>(item));
    return true;
  });
  return found;
}

int CLayoutItemSelection::countItems(vlxl6::ILSBoxLayout* layout) const {
  int count = 0;
  for (const auto& entry : m_entries)
    entry->forEachItem(layout, [&](Item* item) { return count += item && !IsPlaceholder(item) ? 1 : 0, true; });
  return count;
}

bool CLayoutItemSelection::hasFilledLayout(vlxl6::ILSBoxLayout* layout) const {
  bool found = false;
  for (const auto& entry : m_entries)
    entry->forEachItem(layout, [&](Item* item) {
      found |= item && !IsPlaceholder(item) && item->GetItemType() == kSubBoxItem;
      return true;
    });
  return found;
}

void CLayoutItemSelection::normalize() {
  for (size_t i = m_entries.size(); i-- > 0;) {
    XPtr<ISelItem> kept = m_entries[i]->normalize(m_layout.get());
    if (kept) m_entries[i] = kept;
    else m_entries.erase(m_entries.begin() + LONG(i));
  }
}

bool CLayoutItemSelection::asCellRect(CCellRect& rect) const {
  std::set<std::pair<LONG, LONG>> selected;  // (row, column)
  bool some = false;
  const auto take = [&](const CCellRect& r) {
    for (LONG row = r.top; row < r.bottom; ++row)
      for (LONG column = r.left; column < r.right; ++column) selected.insert({row, column});
    rect = some ? rect.Union(r) : r;
    some = true;
  };
  std::map<vlxl6::ILSCell*, std::set<LONG>> runs;
  for (const auto& entry : m_entries) {
    if (auto* cells = dynamic_cast<CCellSel*>(entry.get())) {
      take(cells->rect());
      continue;
    }
    auto* run = dynamic_cast<CItemSel*>(entry.get());
    vlxl6::ILSCell* cell = run ? CellOf(run->first()) : nullptr;
    if (!cell) return false;
    const auto [low, high] = run->indexRange();
    for (LONG i = low; i <= high; ++i) runs[cell].insert(i);
  }
  for (const auto& [cell, indexes] : runs) {
    CCellPos pos;
    const LONG count = std::max<LONG>(ItemCount(cell), 1);
    if (!PositionOf(cell, pos) || LONG(indexes.size()) < count || *indexes.rbegin() >= count) return false;
    LONG across = 0, down = 0;
    SpansOf(cell, across, down);
    take({pos.column, pos.row, pos.column + std::max<LONG>(across, 1), pos.row + std::max<LONG>(down, 1)});
  }
  if (!some || (rect.left < 0 && rect.Width() != 1)) return false;
  for (LONG row = rect.top; row < rect.bottom; ++row)
    for (LONG column = rect.left; column < rect.right; ++column)
      if (!selected.count({row, column})) return false;
  return true;
}

bool CLayoutItemSelection::canMerge(int& state) const {
  state = 0;
  CCellRect rect;
  if (!asCellRect(rect) || rect.left < 0 || rect.Width() * rect.Height() < 2) return false;
  std::vector<CCellRect> inside;
  for (const CCellRect& merged : MergedCells(m_layout.get()))
    if (merged.Overlaps(rect)) inside.push_back(merged);
  if (inside.empty()) return true;
  const auto first = std::min_element(inside.begin(), inside.end(), [](const CCellRect& a, const CCellRect& b) {
    return std::pair(a.top, a.left) < std::pair(b.top, b.left);
  });
  state = *first == rect ? 1 : 2;
  return true;
}

bool CLayoutItemSelection::merge(bool on) {
  int state = 0;
  CCellRect rect;
  if (!canMerge(state) || !asCellRect(rect)) return false;
  vlxl6::ILSBoxLayout* layout = m_layout.get();
  // Smaller merged cells inside give way first: merges may not overlap.
  for (const CCellRect& merged : MergedCells(layout))
    if (merged.Overlaps(rect)) SetSpans(CellAt(layout, {merged.top, merged.left}).get(), 1, 1);
  XPtr<vlxl6::ILSCell> corner = CellAt(layout, {rect.top, rect.left});
  if (on) {
    for (LONG row = rect.top; IsCellEmpty(corner.get()) && row < rect.bottom; ++row)
      for (LONG column = rect.left; column < rect.right; ++column) {
        if (row == rect.top && column == rect.left) continue;
        const auto moving = ItemsOf(CellAt(layout, {row, column}).get());
        if (moving.empty()) continue;
        for (LONG i = 0; i < LONG(moving.size()); ++i) corner->InsertItem(i, moving[i].get(), nullptr);
        break;
      }
    SetSpans(corner.get(), rect.Width(), rect.Height());
  }
  m_entries.clear();
  m_entries.push_back(XPtr<ISelItem>(new CCellSel(layout, {rect.top, rect.left}, {rect.bottom - 1, rect.right - 1})));
  return true;
}

bool CLayoutItemSelection::readItemStyle(CL6ItemStyle& style) const {
  bool first = true;
  for (const auto& item : items()) {
    CL6ItemStyle own(kAllItemMembers);
    if (!item->GetStyle(&own)) continue;
    if (first) style = own;
    else style.Intersect(own);
    first = false;
  }
  return !first;
}

void CLayoutItemSelection::writeItemStyle(Item* item, const CL6ItemStyle& style) {
  CL6ItemStyle written = style;
  if (IsPictureField(item)) written.members &= ~CL6ItemStyle::M_LABEL_SHOWN;
  item->SetStyle(&written);
}

void CLayoutItemSelection::writeItemStyle(const CL6ItemStyle& style) const {
  for (const auto& item : items()) writeItemStyle(item.get(), style);
}

bool CLayoutItemSelection::every(const std::function<bool(Item*)>& test) const {
  const auto found = items();
  return !found.empty() && std::all_of(found.begin(), found.end(), [&](const auto& item) { return test(item.get()); });
}

bool CLayoutItemSelection::noItemCanShowLabel() const {
  return every([](Item* item) { return item->GetItemType() == kStaticItem || IsPictureField(item); });
}

// Static pictures are static items here, so the two classifications agree.
bool CLayoutItemSelection::noItemHoldsText() const { return noItemCanShowLabel(); }

bool CLayoutItemSelection::containsSubBox() const {
  const auto found = items();
  return std::any_of(found.begin(), found.end(), [](const auto& item) { return item->GetItemType() == kSubBoxItem; });
}

}  // namespace designer
