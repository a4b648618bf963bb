// The project's own settings (kind XP_PROJECT) live in the field-category defaults, in the design
// list of category -1, as one design item.
#include "VLZtxx/records/CProjectStyle.h"
#include "project/CProject.h"
#include "vlx/XChDesign.h"

namespace vlx {

namespace {

constexpr LONG kOwnPropertiesList = -1;

// The design item fills the fields the record asks for (all when it asks for none) and marks those.
bool ReadOwnProperty(CDataUnknown* defaults, XProperty* property) {
  auto* map = dynamic_cast<XChBoxDesign*>(defaults);
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (!map || !map->GetDesignList(kOwnPropertiesList, &list) || !list || !list->GetItem(property->GetPropId(), &item) || !item)
    return false;
  auto* data = dynamic_cast<CDataUnknown*>(item->QueryData());
  return data && data->ReadProp(property, 0);
}

}  // namespace

bool CProject::GetProjectStyle(CProjectStyle& style) {
  XPtr<XProperty> property;
  if (XCreateProp(&property, XP_PROJECT)) {
    property->SetMembers(style.members);
    if (ReadOwnProperty(m_fieldCtgDefaults, property.get())) {
      style = dynamic_cast<CProjectStyle&>(*property);
      return true;
    }
  }
  style.members = 0;
  return false;
}

}  // namespace vlx
