#pragma once
// A smart pointer that owns one reference to an engine object. Counting always goes through
// the object's vlx::XObj root.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "vlx/XObj.h"

template <class T>
class XPtr {
public:
  XPtr() = default;
  XPtr(std::nullptr_t) {}
  XPtr(T* object) : m_p(object) { addRef(m_p); }
  XPtr(const XPtr& other) : XPtr(other.m_p) {}
  XPtr(XPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  XPtr(const XPtr<U>& other) : XPtr(static_cast<T*>(other.get())) {}

  // From the root: the interface query that T names, or a run-time cast for any other T.
  template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*> && std::is_base_of_v<vlx::XObj, U>, int> = 0>
  explicit XPtr(U* object) {
    vlx::XObj* root = object;
    if constexpr (std::is_same_v<T, XIterator>) XObjQueryIterator(root, &m_p);
    else if constexpr (std::is_same_v<T, XDataUnknown>) XObjQueryData(root, &m_p);
    else if constexpr (std::is_same_v<T, XChFieldDef>) XObjQueryFieldDef(root, &m_p);
    else XObjCastAddRef(root, &m_p);
  }

  ~XPtr() { Release(); }

  XPtr& operator=(T* object) {
    addRef(object);
    T* old = std::exchange(m_p, object);
    if (old) static_cast<vlx::XObj*>(old)->Release();
    return *this;
  }
  XPtr& operator=(const XPtr& other) { return *this = other.m_p; }
  XPtr& operator=(XPtr&& other) noexcept {
    if (this != std::addressof(other)) Attach(std::exchange(other.m_p, nullptr));
    return *this;
  }

  // Clears the pointer before releasing, so code that runs during the release sees it empty.
  void Release() {
    if (T* held = std::exchange(m_p, nullptr)) static_cast<vlx::XObj*>(held)->Release();
  }

  // Takes over a reference that the caller already owns.
  void Attach(T* object) {
    Release();
    m_p = object;
  }

  // The out-pointer form for operations that hand out a referenced object: drops what is held.
  T** operator&() {
    Release();
    return &m_p;
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  operator T*() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

  // Compares roots. A template, so that no conversion makes the comparison ambiguous.
  template <class U, std::enable_if_t<std::is_convertible_v<U*, const vlx::XObj*>, int> = 0>
  bool operator==(U* object) const {
    return root(m_p) == static_cast<const vlx::XObj*>(object);
  }
  bool operator==(std::nullptr_t) const { return m_p == nullptr; }

private:
  static const vlx::XObj* root(const T* p) { return p; }
  static void addRef(T* p) {
    if (p) static_cast<vlx::XObj*>(p)->AddRef();
  }

  T* m_p = nullptr;
};

// Pairs handed out together; members are destroyed last first.
template <class A, class B>
struct XPtrPair {
  XPtr<A> first;
  XPtr<B> second;
};
