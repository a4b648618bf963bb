#pragma once
// What boxes, persons and offices share about the field definitions whose parts they hold.
#include <list>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataFactory.h"
#include "objects/core/CDataUnknown.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

// The kind of a field definition (1 person, 2 office, 3 formula field); 0 when it is none.
inline LONG FieldDefKind(XObj* fieldDef) {
  XChFieldDef* def = fieldDef ? fieldDef->QueryFieldDef() : nullptr;
  return def ? def->GetKind() : 0;
}

// Calls fn with each field definition of the project, in its order. The engine's project hands
// out its list: every new box, person and office walks it.
// own is the factory as the engine's own, or null when it is another.
template <class Fn>
void ForEachFieldDef(XDataFactory* factory, CDataFactory* own, Fn fn) {
  XProject* project = factory ? factory->GetProject() : nullptr;
  if (!project) return;
  if (own)
    if (const std::list<CDataUnknown*>* defs = own->OwnChildList(kFieldDefClass)) {
      for (auto at = defs->begin(); at != defs->end();) fn(static_cast<XDataUnknown*>(*at++));
      return;
    }
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  XPtr<XObj> element;
  // The element holds the definition while it is asked.
  while (defs && defs->GetNext(&element))
    if (XDataUnknown* def = element ? element->QueryData() : nullptr) fn(def);
}

template <class Fn>
void ForEachFieldDef(XDataFactory* factory, Fn fn) {
  ForEachFieldDef(factory, XCast<CDataFactory>(factory), fn);
}

// Calls fn with each field definition of the kind, in the project's order.
template <class Fn>
void ForEachFieldDefOfKind(XDataFactory* factory, CDataFactory* own, LONG kind, Fn fn) {
  ForEachFieldDef(factory, own, [kind, &fn](XDataUnknown* each) {
    XChFieldDef* def = each->QueryFieldDef();
    if (def && def->GetKind() == kind) fn(def);
  });
}

template <class Fn>
void ForEachFieldDefOfKind(XDataFactory* factory, LONG kind, Fn fn) {
  ForEachFieldDefOfKind(factory, XCast<CDataFactory>(factory), kind, fn);
}

// Makes a part of class T for a field definition the caller holds, so that the part need not look
// it up, and enters it through the factory as a new child of owner; straight into the engine's
// own factory when the caller has it as own, told what check asks of the owner's parts.
template <class T>
XDataUnknown* CreateFieldPart(XDataFactory* factory, CDataUnknown* owner, LONG classId, XChFieldDef* fieldDef,
                              CDataFactory* own = nullptr, CDataFactory::EKeyCheck check = CDataFactory::EKeyCheck::kAsk) {
  if (!own && !factory) return nullptr;
  const LONG key = fieldDef->GetId();
  XPtr<T> part(new T(owner, key, fieldDef));
  XDataUnknown* entered = nullptr;
  if (own) entered = own->EnterMade(part.get(), check);
  else if (XDataUnknown* const data = part->QueryData())
    entered = factory->Create(static_cast<XDataUnknown*>(owner), classId, key, data);
  // A factory hands a part of another one back as it came: held here alone, it goes with the call.
  return entered && part->ReferenceCount() > 1 ? entered : nullptr;
}

// Copies the value of one field value into another, when both exist.
inline void CopyFieldVal(CDataUnknown* from, CDataUnknown* to) {
  if (!from || !to) return;
  XVariant value;
  from->GetValue(value);
  to->CallSetValue(value);
}

}  // namespace vlx
