#pragma once
// The small walks and property reads the template applications share.
#include "vlx/XAction.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace templates {

// Visits the elements of the list that are of type T.
template <class T, class F>
void ForEach(XIterator* list, F&& visit) {
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item))
    if (auto* object = dynamic_cast<T*>(item.get())) visit(object);
}

// The fields of the kind among members that the object has set; null when it sets none.
XPtr<XProperty> ReadProperty(vlx::XObj* object, EXProperty kind, LONG members);
// The same for every field of the kind.
XPtr<XProperty> ReadAll(vlx::XObj* object, EXProperty kind);

// A copy of a content layout of another project in the target project, showing the fields the
// assigner maps to; null when it cannot be made.
XPtr<vlx::XObj> CopyLayoutInto(XProject* target, vlx::XObj* layout, IXFieldAssigner* fields);

// Whether the field is a hyperlink, whose text formats carry their own italic, underline and
// colour.
bool TestFieldDefFlag(XProject* project, LONG fieldId);

}  // namespace templates
