#include "publish/TemplateProps.h"

#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"

namespace templates {

XPtr<XProperty> ReadProperty(vlx::XObj* object, EXProperty kind, LONG members) {
  XPtr<XProperty> property;
  if (!object || !XCreateProp(&property, kind)) return XPtr<XProperty>();
  property->SetMembers(members);
  if (!GetObjectProp(object, property.get()) || property->GetMembers() == 0) return XPtr<XProperty>();
  return property;
}

XPtr<XProperty> ReadAll(vlx::XObj* object, EXProperty kind) {
  XPtr<XProperty> probe;
  return XCreateProp(&probe, kind) ? ReadProperty(object, kind, probe->GetAllMembers()) : XPtr<XProperty>();
}

XPtr<vlx::XObj> CopyLayoutInto(XProject* target, vlx::XObj* layout, IXFieldAssigner* fields) {
  auto* from = dynamic_cast<vlxl6::ILSBoxLayout*>(layout);
  XPtr<vlxl6::ILSBoxLayout> copy;
  if (!from || !target->CreateL6Layout(&copy) || !copy || !from->CopyTo(copy.get(), fields)) return {};
  return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
}

bool TestFieldDefFlag(XProject* project, LONG fieldId) {
  XPtr<XChFieldDef> field;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return project && project->GetFieldDef(fieldId, &field) && field && field->GetFieldDefStyle(style) &&
         (style.members & CFieldDefStyle::M_HYPERLINKED) && (style.flags & 0x8);
}

}  // namespace templates
