#pragma once
// A property that a record owns for its whole life (the icon styles of a profile item). It is
// never replaced: copying the record copies into it, so references that others hold stay valid.
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CNestedProp {
public:
  explicit CNestedProp(EXProperty kind) { XCreateProp(&m_prop, kind); }
  CNestedProp(const CNestedProp& other) {
    if (other.m_prop) other.m_prop->Duplicate(&m_prop);
  }
  CNestedProp& operator=(const CNestedProp& other) {
    if (m_prop && other.m_prop) m_prop->CopyFrom(*other.m_prop);
    return *this;
  }

  XProperty* get() const { return m_prop.get(); }
  XProperty* operator->() const { return m_prop.get(); }
  XProperty& operator*() const { return *m_prop; }

  bool operator==(const CNestedProp& other) const {
    return m_prop && other.m_prop ? m_prop->IsEqual(*other.m_prop) : m_prop == other.m_prop.get();
  }

private:
  XPtr<XProperty> m_prop;
};
