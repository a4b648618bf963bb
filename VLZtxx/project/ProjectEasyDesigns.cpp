// The project's own easy designs: one stored value of one kind, kept beside the box designs.
#include "VLZtxx/ClassIds.h"
#include "charts/designs/CDesignItem.h"
#include "objects/core/CAutoUpdate.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "project/CProject.h"
#include "vlx/XProperty.h"

namespace vlx {

// The new design starts with the fields an empty property of the kind holds. A kind the project
// does not take leaves a design without a kind, so it is taken back and the answer is -1.
LONG CProject::CreateEasyDesign(XChEasyDesign** out, EXProperty kind, LONG id) {
  XNoInterface(out);
  CAutoUpdate update(static_cast<XProject*>(this));
  XPtr<XProperty> empty, style;
  if (!XCreateProp(&empty, kind) || !XCreateProp(&style, XP_DESIGN_ITEM)) return -1;
  auto* made = dynamic_cast<CDesignItem*>(createChild(kEasyDesignClass, id));
  if (!made) return -1;
  auto& record = dynamic_cast<CDesignItemStyle&>(*style);
  record.designCode = kind;
  record.designParam = empty->GetMembers();
  record.members = CDesignItemStyle::M_DESIGN_CODE | CDesignItemStyle::M_DESIGN_PARAM;
  made->CallWriteProp(style.get());
  if (made->Kind() != kind) {
    ExecuteCommand(XCommand(static_cast<XDataUnknown*>(made)));
    return -1;
  }
  XObjCopyRef(static_cast<XChEasyDesign*>(made), out);
  return made->GetKey();
}

}  // namespace vlx
