#pragma once

#include "objects/core/CDataFactory.h"
#include "vlx/XCast.h"

namespace vlx {

// A new child of class T under the key, entered as the factory's create enters one: made directly
// for the engine's own factory, which saves every new box, record, office and person the generic
// call's look-ups and casts, and a key fresh from the counter the owner's look-up; made by the
// generic create for any other.
template <class T>
T* NewChild(CDataUnknown* owner, LONG classId, LONG key) {
  XDataFactory* const factory = owner ? owner->GetFactory() : nullptr;
  auto* const own = XCast<CDataFactory>(factory);
  if (!own) return factory ? XCast<T>(factory->Create(static_cast<XDataUnknown*>(owner), classId, key, nullptr)) : nullptr;
  const XPtr<T> made(new T(owner, key));
  return own->EnterMade(made.get(), own->KeyCheckFor(made->GetClassId(), key)) ? made.get() : nullptr;
}

}  // namespace vlx
