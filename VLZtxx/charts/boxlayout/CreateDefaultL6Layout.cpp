#include "charts/boxlayout/CreateDefaultL6Layout.h"

#include "charts/boxlayout/CL6Root.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"

namespace vlx {

bool CreateDefaultL6Layout(XDataFactory* factory) {
  XProject* project = factory ? factory->GetProject() : nullptr;
  auto* owner = project ? dynamic_cast<CDataUnknown*>(factory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> existing;
  if (!owner || owner->GetSubObject(kLayoutRootClass, CL6Root::kDefaultLayoutKey, &existing)) return false;
  XPtr<CL6Root> layout(new CL6Root(owner, CL6Root::kDefaultLayoutKey));
  XPtr<XIterator> fieldDefs;
  project->EnumFieldDefs(&fieldDefs);
  XPtr<XObj> element;
  while (fieldDefs && fieldDefs->GetNext(&element))
    if (XPtr<XChFieldDef> fieldDef(element.get()); fieldDef) layout->PlaceFieldDef(fieldDef.get(), nullptr);
  auto* self = static_cast<XDataUnknown*>(layout.get());
  return factory->Create(static_cast<XDataUnknown*>(owner), kLayoutRootClass, CL6Root::kDefaultLayoutKey, self) == self;
}

}  // namespace vlx
