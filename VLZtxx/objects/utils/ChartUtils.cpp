#include "VLZtxx/ChartUtils.h"

#include "VLZtxx/ClassIds.h"
#include "project/CProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace vlxutils {

namespace {

constexpr LONG kStoredPassword = 1180;
constexpr LONG kCategoryDefaultsId = -48;
constexpr LONG kDrawingDefaultsId = -36;
constexpr LONG kSetPropertyCode = 6;

void ApplyToDesignMap(XProject* project, XChBoxDesign* map, XProperty* property) {
  if (!map) return;
  XPtr<XIterator> lists;
  map->EnumDesignLists(&lists);
  XPtr<vlx::XObj> item;
  for (lists->Restart(); lists->GetNext(&item);) {
    auto* list = dynamic_cast<XChDesignList*>(item.get());
    XPtr<XChDesignItem> designItem;
    if (list && list->GetItem(property->GetPropId(), &designItem) && designItem)
      project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property), designItem.get()));
  }
}

}  // namespace

bool SetProjectProtectType(XProject* project, EFileProtectType type, const WCHAR* password) {
  auto* engine = dynamic_cast<vlx::CProject*>(project);
  if (!engine) return false;
  engine->RemoveParameter(kStoredPassword, 0);
  engine->SetOpenPassword(type == efpStoredUserList && password ? password : u"");
  return true;
}

void SetProjectDefault(XProject* project, XProperty* property) {
  auto* engine = dynamic_cast<vlx::CProject*>(project);
  if (!engine || !property) return;
  for (LONG id : {kCategoryDefaultsId, kDrawingDefaultsId}) {
    XPtr<XDataUnknown> map;
    engine->GetSubObject(vlx::kDefaultsClass, id, &map);
    ApplyToDesignMap(project, dynamic_cast<XChBoxDesign*>(map.get()), property);
  }
}

}  // namespace vlxutils
