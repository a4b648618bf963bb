#include "controllers/conditions/CondItem.h"

#include "VLZtxx/records/CDesignItemStyle.h"
#include "controllers/conditions/CondCatchers.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

// The kind of a design item and the mask of the fields it overrides; kind -1 when unknown.
EXProperty DesignItemKind(XChDesignItem* item, LONG* overridden) {
  CDesignItemStyle style(CDesignItemStyle::kAllMembers);
  if (!item->GetStyle(style)) style.members = 0;
  *overridden = (style.members & CDesignItemStyle::M_DESIGN_PARAM) ? style.designParam : 0;
  return (style.members & CDesignItemStyle::M_DESIGN_CODE) ? EXProperty(style.designCode) : EXProperty(-1);
}

template <class T, class Fn>
void ForEachOf(XIterator* items, Fn fn) {
  for (XPtr<vlx::XObj> object; items && items->GetNext(&object);)
    if (XPtr<T> typed(object.get()); typed) fn(typed.get());
}

bool Run(const CondCommandRunner& run, vlx::XObj* argument, vlx::XObj* target) {
  return run(XCommand(kSetPropertyCode, argument, target));
}

}  // namespace

CStdPropList& CCondFormatSet::ListOf(DesignMap& map, LONG key) {
  std::unique_ptr<CStdPropList>& list = map[key];
  if (!list) list = std::make_unique<CStdPropList>();
  return *list;
}

void CCondFormatSet::ReadList(XChDesignList* list, DesignMap& map) {
  XPtr<XIterator> items;
  if (list) list->EnumItems(&items);
  ForEachOf<XChDesignItem>(items.get(), [&](XChDesignItem* item) {
    LONG overridden = 0;
    XPtr<XProperty> property;
    if (!XCreateProp(&property, DesignItemKind(item, &overridden))) return;
    property->SetMembers(property->AllMembers);
    GetObjectProp(item, property.get());
    property->SetMembers(overridden);
    ListOf(map, list->GetId()).Add(property.get());
  });
}

void CCondFormatSet::ReadDesign(XChBoxDesign* design, DesignMap& map) {
  if (!design) return;
  XPtr<XIterator> lists;
  design->EnumDesignLists(&lists);
  ForEachOf<XChDesignList>(lists.get(), [&map](XChDesignList* list) { ReadList(list, map); });
}

bool CCondFormatSet::WriteList(const CStdPropList& properties, XChDesignList* list, const CondCommandRunner& run) {
  bool written = true;
  properties.ForEach([&](XProperty* property) {
    XPtr<XChDesignItem> item;
    if (!list->GetItem(property->GetPropId(), &item) || !item) return;
    XPtr<XProperty> mask;
    XCreateProp(&mask, XP_DESIGN_ITEM);
    dynamic_cast<CDesignItemStyle&>(*mask).designParam = property->GetMembers();
    mask->SetMembers(CDesignItemStyle::M_DESIGN_PARAM);
    written = Run(run, mask.get(), item.get()) && written;
    written = Run(run, property, item.get()) && written;
  });
  return written;
}

bool CCondFormatSet::WriteDesign(const DesignMap& map, XChBoxDesign* design, const CondCommandRunner& run) {
  if (!design) return true;
  bool written = true;
  for (const auto& [key, properties] : map) {
    XPtr<XChDesignList> list;
    if (properties && design->GetDesignList(key, &list) && list) written = WriteList(*properties, list.get(), run) && written;
  }
  return written;
}

CCondItem::CCondItem(ICondCatcher* catcher, XChClampingItem* item, XChClampingItem* twin)
    : engineItem(item), twin(twin), catcher(catcher) {
  XPtr<XChExpGroup> group;
  if (item) item->GetExpGroup(&group);
  XPtr<XGroup> condition;
  XGroup::NewGroup(&condition, group.get());
  formats = std::make_unique<CCondFormatSet>(condition.get());
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  if (item && item->GetBoxDesign(&design)) CCondFormatSet::ReadDesign(design.get(), formats->valueMap);
  else if (item && item->GetDesignList(&list)) CCondFormatSet::ReadList(list.get(), formats->valueMap);
  if (twin && twin->GetBoxDesign(&design)) CCondFormatSet::ReadDesign(design.get(), formats->labelMap);
}

CCondItem::CCondItem(ICondCatcher* catcher, const WCHAR* name)
    : catcher(catcher), formats(catcher ? catcher->CreateFormatSet(name) : nullptr) {}

bool CCondItem::IsActive(XChClampingItem* item) {
  XVariant value;
  auto* object = dynamic_cast<XObject*>(item);
  return object && object->GetValue(&value) && (value.GetLong() & 1) != 0;
}

void CCondItem::CreateEngineItem() {
  XPtr<XChClamping> values, labels;
  if (catcher && catcher->GetClamping(&values, 0) && values) values->AddItem(&engineItem, nullptr);
  // A composite profile answers its value formats here too: the new item is its own twin only
  // by accident, and its label map would overwrite what the value map wrote.
  if (!engineItem || catcher->GetKind() == 2) return;
  if (catcher->GetClamping(&labels, 1) && labels) labels->GetItem(engineItem->GetId(), &twin);
}

bool CCondItem::WriteCondition(XChClampingItem* item, XGroup* condition, const CondCommandRunner& run) {
  XPtr<XChExpGroup> group;
  if (!item || !condition || !item->GetExpGroup(&group) || !group) return true;
  const bool styled = Run(run, static_cast<XProperty*>(condition), group.get());
  return run(XCommand(condition->name.GetString(), group.get())) && styled;
}

bool CCondItem::WriteActive(XChClampingItem* item, bool active, const CondCommandRunner& run) {
  XCommand command(kAssignCode, nullptr, item);
  command.value.SetTag4(active ? 1 : 0);
  return run(command);
}

bool CCondItem::ApplyItem(const CondCommandRunner& run) {
  if (deleted) {
    const bool done = !engineItem || run(XCommand(static_cast<vlx::XObj*>(engineItem.get())));
    engineItem.Release();
    twin.Release();
    return done;
  }
  if (!engineItem) CreateEngineItem();
  if (!engineItem || !formats) return engineItem != nullptr;
  bool written = WriteCondition(engineItem.get(), formats->condition.get(), run);
  if (twin) written = WriteCondition(twin.get(), formats->condition.get(), run) && written;
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  if (engineItem->GetBoxDesign(&design))
    written = CCondFormatSet::WriteDesign(formats->valueMap, design.get(), run) && written;
  else if (engineItem->GetDesignList(&list) && list)
    if (const auto own = formats->valueMap.find(list->GetId()); own != formats->valueMap.end() && own->second)
      written = CCondFormatSet::WriteList(*own->second, list.get(), run) && written;
  if (twin && twin->GetBoxDesign(&design))
    written = CCondFormatSet::WriteDesign(formats->labelMap, design.get(), run) && written;
  written = WriteActive(engineItem.get(), active, run) && written;
  if (twin) written = WriteActive(twin.get(), active, run) && written;
  return written;
}
