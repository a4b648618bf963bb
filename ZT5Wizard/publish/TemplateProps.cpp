#include "publish/TemplateProps.h"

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

}  // namespace templates
