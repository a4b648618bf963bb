// The default properties of new drawings, one design list per drawing kind.
#include "project/CProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"

namespace vlx {

// The whole stored property of the kind, or an emptied one when the drawing kind has none.
bool CProject::GetDrawingDefault(LONG kind, XProperty* property) {
  if (!property) return false;
  XPtr<XChBoxDesign> defaults(static_cast<XObj*>(m_drawingDefaults));
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  property->SetMembers(0);
  if (defaults && defaults->GetDesignList(kind, &list) && list && list->GetItem(property->GetPropId(), &item) && item &&
      GetObjectProp(item.get(), property))
    return true;
  property->SetMembers(0);
  return false;
}

}  // namespace vlx
