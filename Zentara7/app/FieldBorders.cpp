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

int CopyBoxFieldLayout(XChPosition* position, vlxl6::ILSBoxLayout** copy) {
  if (!copy) return -1;
  *copy = nullptr;
  XPtr<vlxl6::ILSBoxLayout> shown;
  const int kind = GetBoxFieldLayout(position, &shown);
  if (kind <= 0) return -1;
  // A layout with a placed sub-box (a multi-record box's) is copied as it stands.
  const bool copied = shown->GetSubBoxUse() == 1 ? shown->CreateMultiRecord(copy, false) : shown->CreateSingleCopy(copy);
  return copied && *copy ? kind : -1;
}

XPtr<XProperty> BoxFieldLayoutProperty(vlxl6::ILSBoxLayout* layout, int kind) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_L6_POS) || !property) return property;
  auto& layouts = dynamic_cast<CL6PosStyle&>(*property);
  (kind == 2 ? layouts.layout2 : layouts.layout) = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout));
  property->SetMembers(kind == 2 ? CL6PosStyle::M_LAYOUT2 : CL6PosStyle::M_LAYOUT);
  return property;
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

bool ApplyFieldBorderToBoxes(CZTModel* model, const CLayoutItemMap& items, int type) {
  if (!model || items.empty()) return false;
  std::vector<vlxl6::ILSItem*> all;
  for (const auto& [position, item] : items) all.push_back(item);
  const CBoxStyle border = FieldBorderRecord(type, MostFrequentBorderColour(all));
  CZTTransaction step(model, ViewString(IDS_STEP_FIELD_BORDER));
  const bool changed = ApplyToLayoutItems(model, items, [type, &border](const std::vector<vlxl6::ILSItem*>& group) {
    if (type == 0 || type == 6) {
      for (vlxl6::ILSItem* item : group) ApplyFieldBorderToItem(item, &border);
    } else {
      BorderOuterEdges(group, type, border);
    }
    return true;
  });
  // Boxes that show no field leave no step behind.
  if (!changed) step.Rollback();
  return changed;
}

bool ApplyFieldFillToBoxes(CZTModel* model, const CLayoutItemMap& items, const CBackground& fill) {
  if (!model || items.empty()) return false;
  CBoxStyle record(CBoxStyle::M_BACKGROUND);
  record.background = fill;
  CZTTransaction step(model, ViewString(IDS_STEP_FIELD_FILL));
  const bool changed = ApplyToLayoutItems(model, items, [&record](const std::vector<vlxl6::ILSItem*>& group) {
    for (vlxl6::ILSItem* item : group) item->SetBackground(record);
    return true;
  });
  if (!changed) step.Rollback();
  return changed;
}
