#include "controllers/LayoutItems.h"

#include "VLZtxx/L6DesignModes.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "app/FieldBorders.h"
#include "document/ZTModel.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace {

struct CLayoutItemPlace {
  LONG row = 0, column = 0, index = 0;
};

// Where the item lies in its layout; false for an item outside a cell.
bool PlaceOfLayoutItem(vlxl6::ILSItem* item, CLayoutItemPlace& place) {
  auto* cell = item ? dynamic_cast<vlxl6::ILSCell*>(item->GetParent()) : nullptr;
  if (!cell) return false;
  cell->GetPosition(&place.row, &place.column);
  place.index = item->GetIndex();
  return true;
}

vlxl6::ILSItem* LayoutItemAt(vlxl6::ILSBoxLayout* layout, const CLayoutItemPlace& place) {
  XPtr<vlxl6::ILSCell> cell;
  XPtr<vlxl6::ILSItem> item;
  if (!layout->GetCell(place.row, place.column, &cell) || !cell || !cell->GetItem(place.index, &item)) return nullptr;
  return item.get();  // the layout holds it
}

void CollectItemsOfBox(CZTBox* box, CLayoutItemMap& items) {
  XChPosition* position = box->GetXPosition();
  XPtr<vlxl6::ILSBoxLayout> shown;
  if (GetBoxFieldLayout(position, &shown) <= 0) return;
  CCellWalk walk(shown.get());
  for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next()) items.emplace(position, item);
}

void CollectItemOfField(CZTField* field, CLayoutItemMap& items) {
  CZTBox* box = field->GetZTBox();
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  vlxl6::ILSItem* item = field->GetLSItem();
  auto* cell = item ? dynamic_cast<vlxl6::ILSCell*>(item->GetParent()) : nullptr;
  XPtr<vlxl6::ILSBoxLayout> shown;
  // An item of a record's nested layout has no place in the box's own layout: it is left out
  // rather than found at the wrong place.
  if (!cell || GetBoxFieldLayout(position, &shown) <= 0 || cell->GetParent() != static_cast<vlxl6::ILSInfo*>(shown.get()))
    return;
  items.emplace(position, item);
}

void CollectItemsOfElement(CZTElement* element, CLayoutItemMap& items) {
  if (!element) return;
  if (element->GetType() == eztBox) {
    if (auto* box = dynamic_cast<CZTBox*>(element); box && box->GetXPosition()) CollectItemsOfBox(box, items);
  } else if (element->GetType() == eztField) {
    if (auto* field = dynamic_cast<CZTField*>(element)) CollectItemOfField(field, items);
  }
}

}  // namespace

void CollectLayoutItemsOfSelection(const CZTElementList& selected, CLayoutItemMap& items) {
  for (CZTElement* element : selected) CollectItemsOfElement(element, items);
}

bool SelectionHasLayoutItems(const CZTElementList& selected) {
  for (CZTElement* element : selected) {
    CLayoutItemMap items;
    CollectItemsOfElement(element, items);
    if (!items.empty()) return true;
  }
  return false;
}

bool ApplyToLayoutItems(CZTModel* model, const CLayoutItemMap& items,
                        const std::function<bool(const std::vector<vlxl6::ILSItem*>&)>& change) {
  if (!model || !change) return false;
  bool changed = false;
  for (auto first = items.begin(); first != items.end();) {
    const auto end = items.upper_bound(first->first);
    XChPosition* position = first->first;
    XPtr<vlxl6::ILSBoxLayout> copy;
    const int kind = CopyBoxFieldLayout(position, &copy);
    if (kind > 0) {
      vlxutils::SetL6DesignMode(copy.get(), true);
      std::vector<vlxl6::ILSItem*> found;
      for (auto each = first; each != end; ++each) {
        CLayoutItemPlace place;
        if (vlxl6::ILSItem* item = PlaceOfLayoutItem(each->second, place) ? LayoutItemAt(copy.get(), place) : nullptr)
          found.push_back(item);
      }
      const bool edited = !found.empty() && change(found);
      vlxutils::SetL6DesignMode(copy.get(), false);
      const XPtr<XProperty> property = edited ? BoxFieldLayoutProperty(copy.get(), kind) : XPtr<XProperty>();
      if (property) changed |= model->DoCommandOnObject(static_cast<vlx::XObj*>(position), property.get(), 6, 0);
    }
    first = end;
  }
  return changed;
}
