#include "objects/records/DesignItemOps.h"

#include "VLZtxx/records/CDesignItemStyle.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"

LONG GetDesignItemKind(XChDesignItem* item) {
  CDesignItemStyle style(CDesignItemStyle::M_DESIGN_CODE);
  if (!item) return -1;
  item->GetStyle(style);
  return style.members & CDesignItemStyle::M_DESIGN_CODE ? style.designCode : -1;
}

bool GetDesignItemProp(XChDesignItem* item, XProperty** property) {
  if (!property) return false;
  *property = nullptr;
  const LONG kind = GetDesignItemKind(item);
  if (kind < 0 || !XCreateProp(property, static_cast<EXProperty>(kind))) return false;
  return GetObjectProp(item, *property);
}
