#pragma once
// A counted reference that a record owns outright: copying the record copies the object (its
// DeepCopy), so no record shares such an object with its copy. Compared by identity: a copy is
// a different object.
#include <utility>

#include "vlx/XPtr.h"

template <class T>
class CDeepPtr {
public:
  CDeepPtr() = default;
  CDeepPtr(T* object) : m_p(object) {}
  CDeepPtr(const XPtr<T>& object) : m_p(object) {}
  CDeepPtr(const CDeepPtr& other) { *this = other; }
  CDeepPtr(CDeepPtr&& other) noexcept = default;
  ~CDeepPtr() = default;

  // The old object goes first, so a failed copy leaves this one empty.
  CDeepPtr& operator=(const CDeepPtr& other) {
    if (this == &other) return *this;
    m_p.Release();
    if (other.m_p) m_p = DeepCopy(*other.m_p);
    return *this;
  }
  CDeepPtr& operator=(CDeepPtr&& other) noexcept = default;
  // Takes the given object itself (with a reference), not a copy.
  CDeepPtr& operator=(T* object) {
    m_p = object;
    return *this;
  }
  CDeepPtr& operator=(const XPtr<T>& object) { return *this = object.get(); }

  T* get() const { return m_p.get(); }
  T* operator->() const { return m_p.get(); }
  explicit operator bool() const { return m_p != nullptr; }
  bool operator==(const T* object) const { return m_p.get() == object; }

private:
  XPtr<T> m_p;
};
