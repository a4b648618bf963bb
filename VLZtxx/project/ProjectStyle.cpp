// The project's own settings (kind XP_PROJECT) live in the field-category defaults, in the design
// list of category -1, as one design item.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "project/CProject.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"

namespace vlx {

namespace {

constexpr LONG kOwnPropertiesList = -1;

// The stored entry of a kind: the design item of that kind in the list of category -1.
XPtr<XChDesignItem> OwnEntry(CDataUnknown* defaults, LONG kind) {
  auto* map = XCast<XChBoxDesign>(defaults);
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (map && map->GetDesignList(kOwnPropertiesList, &list) && list) list->GetItem(kind, &item);
  return item;
}

CDataUnknown* AsData(const XPtr<XChDesignItem>& item) {
  return item ? XCast<CDataUnknown>(item->QueryData()) : nullptr;
}

}  // namespace

// The entry fills the fields the property asks for (all when it asks for none) and marks those.
bool CProject::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const XPtr<XChDesignItem> entry = OwnEntry(m_registry.GetCategoryDefaults(), property->GetPropId());
  if (CDataUnknown* data = AsData(entry)) return data->ReadProp(property, 0);
  property->SetMembers(0);
  return false;
}

// Applied straight to the stored entry, which keeps to the fields its kind may set; a kind without
// an entry changes nothing. The caller's property keeps its mask.
void CProject::WriteProp(XProperty* property) {
  if (!property) return;
  const XPtr<XChDesignItem> entry = OwnEntry(m_registry.GetCategoryDefaults(), property->GetPropId());
  CDataUnknown* data = AsData(entry);
  if (!data) return;
  const LONG members = property->GetMembers();
  data->CallWriteProp(property);
  property->SetMembers(members);
}

bool CProject::GetProjectStyle(CProjectStyle& style) {
  CScopedProp<CProjectStyle, XP_PROJECT> property;
  property.SetMembers(style.members);
  if (ReadProp(&property, 0)) {
    style = property;
    return true;
  }
  style.members = 0;
  return false;
}

}  // namespace vlx
