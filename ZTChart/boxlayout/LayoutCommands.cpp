#include "boxlayout/LayoutCommands.h"

#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace ztchart::boxlayout {

XProject* ProjectOf(vlx::XObj* element) {
  auto* object = dynamic_cast<XObject*>(element);
  return object ? object->GetProject() : nullptr;
}

void SetProperty(XProject* project, vlx::XObj* source, vlx::XObj* target, EXProperty kind) {
  auto* from = dynamic_cast<XProped*>(source);
  XPtr<XProperty> property;
  if (!project || !from || !target || !XCreateProp(&property, kind)) return;
  if (from->GetProp(0, property.get())) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
}

}  // namespace ztchart::boxlayout
