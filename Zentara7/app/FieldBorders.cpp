#include "app/FieldBorders.h"

#include <map>
#include <set>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/L6DesignModes.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/boxlayout/AdjacentEdges.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "vlx/XProperty.h"

namespace {

constexpr DWORD kNewerLayoutFlag = 0x400000;
constexpr COLORREF kNoColour = 0xFF000000;
constexpr LONG kEdgeMembers = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;
constexpr EBoxEdge kEdges[] = {EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM};

bool TypeBordersEdge(int type, EBoxEdge edge) {
  switch (type) {
    case 1: return edge == EDGE_TOP;
    case 2: return edge == EDGE_BOTTOM;
    case 3: return edge == EDGE_LEFT;
    case 4: return edge == EDGE_RIGHT;
    case 5: return edge == EDGE_TOP || edge == EDGE_BOTTOM;
    default: return true;
  }
}

struct CItemPlace {
  LONG row = 0, column = 0, index = 0;
};

bool PlaceOf(vlxl6::ILSItem* item, CItemPlace& place) {
  auto* cell = item ? dynamic_cast<vlxl6::ILSCell*>(item->GetParent()) : nullptr;
  if (!cell) return false;
  cell->GetPosition(&place.row, &place.column);
  place.index = item->GetIndex();
  return true;
}

vlxl6::ILSItem* ItemAt(vlxl6::ILSBoxLayout* layout, const CItemPlace& place) {
  XPtr<vlxl6::ILSCell> cell;
  XPtr<vlxl6::ILSItem> item;
  if (!layout->GetCell(place.row, place.column, &cell) || !cell || !cell->GetItem(place.index, &item)) return nullptr;
  return item.get();  // the layout holds it
}

}  // namespace

int GetBoxFieldLayout(XChPosition* position, vlxl6::ILSBoxLayout** layout) {
  if (!layout) return -1;
  *layout = nullptr;
  if (!position) return -1;
  // The resolved read settles where the box's layout comes from before it is asked.
  CL6PosStyle layouts(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  if (!position->GetL6PosStyle(layouts, 1) || vlxutils::IsL6CondForm(position)) return -1;
  const bool newer = position->GetFlags(0) & kNewerLayoutFlag;
  vlx::XObj* shown = newer ? layouts.layout2.get() : layouts.layout.get();
  auto* found = shown ? dynamic_cast<vlxl6::ILSBoxLayout*>(shown->QueryLayoutItem()) : nullptr;
  if (!found) return -1;
  XObjCopyRef(found, layout);
  return newer ? 2 : 1;
}

bool ApplyFieldBorderToItem(vlxl6::ILSItem* item, const CBoxStyle* border) {
  if (!item || !border) return false;
  for (EBoxEdge edge : {EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM}) item->SetEdgeStyle(edge, *border);
  for (EBoxEdge edge : kEdges) setAdjacentEdge(item, edge);
  return true;
}

COLORREF MostFrequentBorderColour(const std::vector<vlxl6::ILSItem*>& items) {
  std::map<COLORREF, int> seen;
  for (vlxl6::ILSItem* item : items) {
    for (EBoxEdge edge : kEdges) {
      CBoxStyle line(kEdgeMembers);
      if (item && item->GetEdgeStyle(edge, line) && line.style != BORDER_NONE && line.lineColor != kNoColour)
        ++seen[line.lineColor];
    }
  }
  COLORREF best = 0;
  int count = 0;
  for (const auto& [colour, times] : seen) {  // in rising colour order: a tie keeps the lowest
    if (times > count) {
      best = colour;
      count = times;
    }
  }
  return best;
}

CBoxStyle FieldBorderRecord(int type, COLORREF colour) {
  CBoxStyle record(kEdgeMembers);
  record.style = type == 0 ? BORDER_NONE : type == 8 ? BORDER_DOUBLE : BORDER_SINGLE;
  record.lineColor = colour;
  record.lineStyle = LINE_SOLID;
  return record;
}

void BorderOuterEdges(const std::vector<vlxl6::ILSItem*>& selected, int type, const CBoxStyle& border) {
  const std::set<vlxl6::ILSItem*> chosen(selected.begin(), selected.end());
  std::set<vlxl6::ILSItem*> visited;
  // A list of items still to visit rather than recursion, so that a run of any size is walked.
  std::vector<vlxl6::ILSItem*> pending;
  for (vlxl6::ILSItem* start : selected) {
    if (!start || !visited.insert(start).second) continue;
    pending.push_back(start);
    while (!pending.empty()) {
      vlxl6::ILSItem* item = pending.back();
      pending.pop_back();
      for (EBoxEdge edge : kEdges) {
        std::list<vlxl6::ILSItem*> touching;
        const int32_t flags = GetItemsByEdge(item, edge, &touching);
        if (!flags) continue;
        bool outer = touching.empty() || ((flags & kEdgeItemsAdded) && (flags & kEdgeCellEmpty));
        for (vlxl6::ILSItem* other : touching) {
          if (!chosen.count(other)) outer = true;
          else if (visited.insert(other).second) pending.push_back(other);
        }
        if (!outer || !TypeBordersEdge(type, edge)) continue;
        CBoxStyle line = border;
        CBoxStyle current(kEdgeMembers);
        if (item->GetEdgeStyle(edge, current) && current.style != BORDER_NONE) line.lineColor = current.lineColor;
        item->SetEdgeStyle(edge, line);
        setAdjacentEdge(item, edge);
      }
    }
  }
}

bool ApplyFieldBorderToBoxes(CZTModel* model, const std::vector<CFieldBorderItem>& items, int type) {
  if (!model || items.empty()) return false;
  std::vector<vlxl6::ILSItem*> all;
  for (const CFieldBorderItem& each : items) all.push_back(each.item);
  const CBoxStyle border = FieldBorderRecord(type, MostFrequentBorderColour(all));
  CZTTransaction step(model, ViewString(IDS_STEP_FIELD_BORDER));
  bool changed = false;
  for (std::size_t first = 0; first < items.size();) {
    // Consecutive items of one box form its group.
    std::size_t end = first;
    while (end < items.size() && items[end].position == items[first].position) ++end;
    XChPosition* position = items[first].position;
    XPtr<vlxl6::ILSBoxLayout> shown, copy;
    const int kind = GetBoxFieldLayout(position, &shown);
    if (kind > 0 && shown->CreateSingleCopy(&copy) && copy) {
      vlxutils::SetL6DesignMode(copy.get(), true);
      std::vector<vlxl6::ILSItem*> group;
      for (std::size_t i = first; i < end; ++i) {
        CItemPlace place;
        if (vlxl6::ILSItem* item = PlaceOf(items[i].item, place) ? ItemAt(copy.get(), place) : nullptr) group.push_back(item);
      }
      if (!group.empty()) {
        if (type == 0 || type == 6) {
          for (vlxl6::ILSItem* item : group) ApplyFieldBorderToItem(item, &border);
        } else {
          BorderOuterEdges(group, type, border);
        }
        vlxutils::SetL6DesignMode(copy.get(), false);
        XPtr<XProperty> property;
        if (XCreateProp(&property, XP_L6_POS) && property) {
          auto& layouts = dynamic_cast<CL6PosStyle&>(*property);
          const LONG member = kind == 2 ? CL6PosStyle::M_LAYOUT2 : CL6PosStyle::M_LAYOUT;
          (member == CL6PosStyle::M_LAYOUT ? layouts.layout : layouts.layout2) =
              XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
          property->SetMembers(member);
          changed |= model->DoCommand(CZTCommand(property.get(), static_cast<vlx::XObj*>(position), 0, 0)) == 0;
        }
      }
    }
    first = end;
  }
  // Boxes that show no field leave no step behind.
  if (!changed) step.Rollback();
  return changed;
}
