#pragma once
// The root of every engine object: five interface queries, reference counting and a virtual
// destructor. Objects are counted, queried and released across libraries through these alone.
#include <atomic>
#include <utility>

#include "platform/Sync.h"
#include "platform/Types.h"
#include "vlx/XCast.h"

namespace vlxl6 {
class ILSItem;
}
class XDataUnknown;
class XChFieldDef;
class XProperty;
class XIterator;

namespace vlx {

class XObj {
public:
  // The queries hand out a pointer into the same object and add no reference.
  virtual vlxl6::ILSItem* QueryLayoutItem() { return nullptr; }
  virtual XDataUnknown* QueryData() { return nullptr; }
  virtual XChFieldDef* QueryFieldDef() { return nullptr; }
  virtual XProperty* QueryProperty() { return nullptr; }
  virtual XIterator* QueryIterator() { return nullptr; }
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual ~XObj() = default;

protected:
  XObj() = default;
  XObj(const XObj&) = default;
  XObj& operator=(const XObj&) = default;
};

// Counted with atomic operations; destroyed by the release that brings the count to zero.
class CObj : public virtual XObj {
public:
  LONG AddRef() override { return InterlockedIncrement(m_refs); }

  // At zero the count goes back to one while the destructor runs, so references the destructor
  // takes and drops on the dying object never bring it to zero a second time.
  LONG Release() override {
    const LONG left = InterlockedDecrement(m_refs);
    if (left != 0) return left;
    InterlockedIncrement(m_refs);
    OnFinalRelease();
    delete this;
    return 0;
  }

protected:
  // Runs once when the last reference goes, before the object is destroyed.
  virtual void OnFinalRelease() {}
  std::atomic<LONG>& RefCount() { return m_refs; }

  CObj() = default;
  CObj(const CObj&) : XObj() {}  // a copy is a new object with its own count
  CObj& operator=(const CObj&) { return *this; }

private:
  std::atomic<LONG> m_refs{0};
};

// A counted object that lives in a scope or as a member: it holds its own first reference, and
// its release never reaches the deleting path, whatever the count does.
template <class Counted>
class CScopedObj : public Counted {
public:
  template <class... Args>
  explicit CScopedObj(Args&&... args) : Counted(std::forward<Args>(args)...) {
    Counted::AddRef();
  }
  LONG Release() override { return InterlockedDecrement(this->RefCount()); }
};

// Not counted: lives exactly as long as its owner or scope.
class CAutoObj : public virtual XObj {
public:
  LONG AddRef() override { return -1; }
  LONG Release() override { return -1; }
};

}  // namespace vlx

// Stores the object into the out-pointer (when given) with a reference; says whether it is not null.
template <class T, class U>
bool XObjCopyRef(T* object, U** out) {
  if (out) {
    *out = object;
    if (object) static_cast<vlx::XObj*>(object)->AddRef();
  }
  return object != nullptr;
}

// The answer of interfaces an object does not have.
template <class U>
bool XNoInterface(U** out) {
  if (out) *out = nullptr;
  return false;
}

// Interface queries into an out-pointer, with a reference on a non-null answer. Templates, so that
// each needs its interface to be complete only where it is used.
template <class I>
bool XObjQueryIterator(vlx::XObj* object, I** out) {
  return XObjCopyRef(object ? object->QueryIterator() : nullptr, out);
}

template <class I>
bool XObjQueryData(vlx::XObj* object, I** out) {
  return XObjCopyRef(object ? object->QueryData() : nullptr, out);
}

template <class I>
bool XObjQueryFieldDef(vlx::XObj* object, I** out) {
  return XObjCopyRef(object ? object->QueryFieldDef() : nullptr, out);
}

// Run-time cast to one class or interface, with a reference on a non-null result. Remembered per
// class, since smart pointers cast this way in every walk over the objects.
template <class T>
bool XObjCastAddRef(vlx::XObj* object, T** out) {
  T* cast = vlx::XCast<T>(object);
  XObjCopyRef(cast, out);
  return cast != nullptr;
}
