#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

bool GetObjectProp(vlx::XObj* object, XProperty* property) {
  if (!property) return false;
  auto* proped = vlx::XCast<XProped>(object);
  if (!proped) {
    property->SetMembers(0);
    return false;
  }
  return proped->GetProp(0, property);
}
