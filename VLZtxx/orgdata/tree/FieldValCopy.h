#pragma once
// What persons and offices share about the field definitions whose values they hold.
#include "objects/core/CDataUnknown.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

// The kind of a field definition (1 person, 2 office, 3 formula field); 0 when it is none.
inline LONG FieldDefKind(XObj* fieldDef) {
  XChFieldDef* def = fieldDef ? fieldDef->QueryFieldDef() : nullptr;
  return def ? def->GetKind() : 0;
}

// Calls fn with the id of each field definition of the kind, in the project's order.
template <class Fn>
void ForEachFieldDefOfKind(XDataFactory* factory, LONG kind, Fn fn) {
  XProject* project = factory ? factory->GetProject() : nullptr;
  XPtr<XIterator> defs;
  if (project) project->EnumFieldDefs(&defs);
  XPtr<XObj> element;
  // The element holds the definition while it is asked.
  while (defs && defs->GetNext(&element)) {
    XChFieldDef* def = element ? element->QueryFieldDef() : nullptr;
    if (def && def->GetKind() == kind) fn(def->GetId());
  }
}

// Copies the value of one field value into another, when both exist.
inline void CopyFieldVal(CDataUnknown* from, CDataUnknown* to) {
  if (!from || !to) return;
  XVariant value;
  from->GetValue(value);
  to->CallSetValue(value);
}

}  // namespace vlx
