// The canvas's drops: where an item dragged over another goes, how rows open for it, and how the
// layout is compacted afterwards.
#include <algorithm>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "ZTChart/boxlayout/AdjacentEdges.h"
#include "platform/ResModule.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursor.h"
#include "sheets/designer/DesignerCursors.h"
#include "sheets/designer/Label6Form.h"

namespace {

constexpr UINT IDS_DROP_PICTURE = 4312, IDS_DROP_TEXT_BOX = 4368;
constexpr EBoxEdge kEdgeOrder[] = {EBoxEdge(1), EBoxEdge(3), EBoxEdge(2), EBoxEdge(4)};

// The items of the main grid's row, or of the area row the column belongs to.
bool rowIsEmptyBut(vlxl6::ILSBoxLayout* layout, LONG row, LONG column) {
  if (column < 0) {
    const LONG partner = (column == -4 || column == -2) ? column + 1 : column - 1;
    return designer::IsCellEmpty(designer::CellAt(layout, {row, partner}).get());
  }
  for (LONG c = 0; c < designer::ColumnCount(layout); ++c)
    if (c != column && !designer::IsCellEmpty(designer::CellAt(layout, {row, c}).get())) return false;
  return true;
}

}  // namespace

CLabel6Form::EDropZone CLabel6Form::GetDropZone(vlxl6::ILSItem* item, const CRect& rect, const CPoint& point) {
  if (!item) return kNone;
  if (designer::IsPlaceholder(item)) return kInto;
  const double ry = double(point.y - rect.top) / std::max<LONG>(rect.Height(), 1);
  const double rx = double(point.x - rect.left) / std::max<LONG>(rect.Width(), 1);
  const bool middle = rx > 0.25 && rx < 0.75;
  if (ry < 0.25 || (middle && ry < 0.5)) return kAbove;
  if (ry > 0.75 || middle) return kBelow;
  return rx < 0.5 ? kLeft : kRight;
}

bool CLabel6Form::IsAtOwnPlace(LONG row, LONG column, vlxl6::ILSItem* item) {
  designer::CCellPos pos;
  vlxl6::ILSCell* cell = designer::CellOf(item);
  if (!designer::PositionOf(cell, pos) || pos.column != column || (row != pos.row && row != pos.row + 1)) return false;
  return designer::ItemCount(cell) == 1 && rowIsEmptyBut(GetLayout(), pos.row, pos.column);
}

bool CLabel6Form::InsertItemRow(LONG row, LONG column, vlxl6::ILSItem* item) {
  vlxl6::ILSBoxLayout* layout = GetLayout();
  if (!layout || IsAtOwnPlace(row, column, item)) return false;
  if (!layout->InsertRow(row, column >= 0 ? 0 : column)) return false;
  return PlaceItem(designer::CellAt(layout, {row, column}).get(), 0, item);
}

bool CLabel6Form::PlaceItem(vlxl6::ILSCell* cell, LONG index, vlxl6::ILSItem* item) {
  XPtr<vlxl6::ILSItem> placed;
  if (!cell || !cell->InsertItem(index, item, &placed) || !placed) return false;
  designer::CCellPos pos;
  designer::PositionOf(cell, pos);
  if (pos.column >= 0) {
    for (EBoxEdge edge : kEdgeOrder) setAdjacentEdge(placed.get(), edge);
  } else {
    CBoxStyle border;
    border.members = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
    border.style = EBorderStyle(0x12000);
    border.lineColor = 0xFF000000;
    border.lineStyle = ELineStyle(0);
    for (EBoxEdge edge : kEdgeOrder) placed->SetEdgeStyle(LONG(edge), border);
    CL6ItemStyle own(CL6ItemStyle::M_FLAG16);
    own.itemFlags = 0;  // stored inverted: a clear bit gives the item borders of its own
    placed->SetStyle(&own);
  }
  if (placed->GetItemType() == designer::kStaticItem && designer::CaptionOf(placed.get()).IsEmpty()) {
    CString text;
    AfxLoadString(designer::IsStaticPicture(placed.get()) ? IDS_DROP_PICTURE : IDS_DROP_TEXT_BOX, text);
    designer::RunDesignCommand(XCommand(text.GetString(), static_cast<vlx::XObj*>(placed.get())));
  }
  return true;
}

void CLabel6Form::CompactLayout(vlxl6::ILSBoxLayout* layout) {
  if (!layout) return;
  const LONG rows = designer::RowCount(layout, 0), columns = designer::ColumnCount(layout);
  std::vector<bool> covered(size_t(std::max<LONG>(rows, 0)), false);
  for (const designer::CCellRect& merged : designer::MergedCells(layout))
    if (merged.left >= 0 && merged.Height() > 1)
      for (LONG r = merged.top; r < merged.bottom && r < rows; ++r) covered[size_t(r)] = true;
  for (LONG row = rows - 1; row >= 0 && designer::RowCount(layout, 0) > 1; --row) {
    bool empty = !covered[size_t(row)];
    for (LONG c = 0; empty && c < columns; ++c) empty = designer::IsCellEmpty(designer::CellAt(layout, {row, c}).get());
    if (empty) layout->DeleteRow(row, 0);
  }
  for (LONG band : {-4L, -2L})
    for (LONG row = designer::RowCount(layout, band) - 1; row >= 0 && designer::RowCount(layout, band) > 1; --row)
      if (designer::IsCellEmpty(designer::CellAt(layout, {row, band}).get()) && designer::IsCellEmpty(designer::CellAt(layout, {row, band + 1}).get()))
        layout->DeleteRow(row, band);
}

void CLabel6Form::compactAll() {
  vlxl6::ILSBoxLayout* layout = GetLayout();
  XPtr<vlxl6::ILSItem> subBox;
  if (layout && layout->GetSubBoxUse() == 1 && layout->GetTemplate(designer::kSubBoxItem, &subBox) && subBox)
    CompactLayout(dynamic_cast<vlxl6::ILSBoxLayout*>(subBox.get()));
  CompactLayout(layout);
}

CLabel6Form::EDropZone CLabel6Form::DropZoneFor(vlx::XObj* dragged, vlxl6::ILSItem* target, const CPoint& point) {
  const auto items = CDragManager::itemsOf(dragged);
  CRect rect;
  if (items.empty() || !target || !ItemRect(target, rect)) return kNone;
  rect.OffsetRect(GetContentOrigin(true).x, GetContentOrigin(true).y);
  EDropZone zone = GetDropZone(target, rect, point);
  const bool subBox = CDragManager::containsSubBox(dragged);
  // Sub-boxes stand alone in their row: none goes beside another item, nor anything beside one.
  if ((zone == kLeft || zone == kRight) && (target->GetItemType() == designer::kSubBoxItem || items.size() > 1 || subBox))
    zone = kNone;
  designer::CCellPos pos;
  if (!designer::PositionOf(designer::CellOf(target), pos) || (subBox && pos.column < 0)) return kNone;
  return zone;
}

void CLabel6Form::DropAt(vlx::XObj* dragged, vlxl6::ILSItem* target, const CPoint& point, bool fromCanvas) {
  const auto items = CDragManager::itemsOf(dragged);
  const bool several = items.size() > 1;
  if (items.empty() || (several && fromCanvas)) return;
  const EDropZone zone = DropZoneFor(dragged, target, point);
  vlxl6::ILSCell* cell = target ? designer::CellOf(target) : nullptr;
  designer::CCellPos pos;
  if (zone == kNone || !designer::PositionOf(cell, pos)) return;
  LONG across = 1, down = 1;
  designer::SpansOf(cell, across, down);
  switch (zone) {
    case kAbove:
    case kBelow: {
      LONG row = zone == kBelow ? pos.row + std::max<LONG>(down, 1) : pos.row;
      if (!several && !InsertItemRow(row, pos.column, items.front().get())) return;
      if (several)
        for (const auto& item : items) InsertItemRow(zone == kBelow ? row++ : row, pos.column, item.get());
      break;
    }
    case kLeft:
    case kRight: {
      const LONG index = std::max<LONG>(target->GetIndex(), 0) + (zone == kRight ? 1 : 0);
      vlxl6::ILSItem* item = items.front().get();
      const LONG own = std::max<LONG>(item->GetIndex(), 0);
      if (designer::CellOf(item) == cell && (index == own || index == own + 1)) return;
      // Moving within the cell: the item's own place goes first.
      PlaceItem(cell, designer::CellOf(item) == cell && own < index ? index - 1 : index, item);
      break;
    }
    case kInto: {
      if (!several) {
        PlaceItem(cell, 0, items.front().get());
        break;
      }
      size_t next = 0;
      LONG row = pos.row;
      for (; next < items.size() && row < designer::RowCount(GetLayout(), pos.column); ++next) {
        XPtr<vlxl6::ILSCell> free = designer::CellAt(GetLayout(), {row, pos.column});
        if (!free || !designer::IsCellEmpty(free.get())) break;
        LONG freeAcross = 1, freeDown = 1;
        designer::SpansOf(free.get(), freeAcross, freeDown);
        PlaceItem(free.get(), 0, items[next].get());
        row += std::max<LONG>(freeDown, 1);
      }
      for (; next < items.size(); ++next) InsertItemRow(row++, pos.column, items[next].get());
      break;
    }
    default: return;
  }
  compactAll();
  Relayout();
}

// --- The drag participant's part ---

bool CLabel6Form::hitTestDragItem(int x, int y, XPtr<vlx::XObj>& dragged, CRect& rect) {
  vlxl6::ILSItem* pressed = ItemFromPoint(CPoint(x, y));
  if (!pressed || designer::IsPlaceholder(pressed)) return false;
  std::vector<XPtr<vlxl6::ILSItem>> items;
  for (auto& item : designer::AllItems(GetLayout()))
    if (item.get() == pressed || m_selection.contains(item.get())) items.push_back(item);
  m_selection.clear();
  bool first = true;
  const CPoint origin = GetContentOrigin(true);
  for (const auto& item : items) {
    CRect own;
    if (!ItemRect(item.get(), own)) continue;
    own.OffsetRect(origin.x, origin.y);
    rect = first ? own : CRect(std::min(rect.left, own.left), std::min(rect.top, own.top),
                               std::max(rect.right, own.right), std::max(rect.bottom, own.bottom));
    first = false;
  }
  dragged = CDragManager::collection(items);
  m_dragging = !first;
  return !first;
}

void CLabel6Form::drawDragItem(CDC* dc, vlx::XObj* dragged, const CRect&) {
  const auto items = CDragManager::itemsOf(dragged);
  CRect all;
  bool first = true;
  for (const auto& item : items) {
    CRect own;
    if (!ItemRect(item.get(), own)) continue;
    all = first ? own : CRect(std::min(all.left, own.left), std::min(all.top, own.top), std::max(all.right, own.right),
                              std::max(all.bottom, own.bottom));
    first = false;
  }
  CFont* old = dc->SelectObject(&m_font);
  for (const auto& item : items) {
    CRect own;
    if (!ItemRect(item.get(), own)) continue;
    own.OffsetRect(-all.left, -all.top);
    own.DeflateRect(1, 1);
    dc->Rectangle(&own);
    const CString text = ItemText(item.get());
    const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
    dc->TextOut(own.left + (own.Width() - extent.cx) / 2, own.top + (own.Height() - extent.cy) / 2, text.GetString(),
                text.GetLength());
  }
  dc->SelectObject(old);
}

void CLabel6Form::onDragOver(int x, int y, vlx::XObj* dragged, bool) {
  HidePictureButton();
  vlxl6::ILSItem* under = ItemFromPoint(CPoint(x, y));
  using namespace designer;
  static constexpr ECursor kZoneCursors[] = {kDropAboveCursor, kDropBelowCursor, kDropLeftCursor,
                                             kDropRightCursor, kDropIntoCursor, kNoDropCursor};
  ::SetCursor(Cursor(kZoneCursors[DropZoneFor(dragged, under, CPoint(x, y))]));
  if (under == m_hover.get()) return;
  m_hover = XPtr<vlxl6::ILSItem>(under);
  m_dragging = true;
  if (GetSafeHwnd()) Invalidate();
}

void CLabel6Form::onDrop(vlx::XObj* dragged, int x, int y, bool isSource) {
  m_hover = nullptr;
  m_dragging = false;
  HidePictureButton();
  DropAt(dragged, ItemFromPoint(CPoint(x, y)), CPoint(x, y), isSource);
}

void CLabel6Form::onItemDraggedOut(vlx::XObj* dragged) {
  const auto items = CDragManager::itemsOf(dragged);
  for (const auto& item : items) {
    if (items.size() > 1 && item->GetItemType() == designer::kSubBoxItem) continue;
    item->RemoveFromCell();
  }
  m_dragging = false;
  compactAll();
  Relayout();
  HidePictureButton();
}
