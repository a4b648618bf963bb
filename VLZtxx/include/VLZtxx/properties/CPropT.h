#pragma once
// A property of one kind over its record class.
#include "VLZtxx/properties/XPropT.h"
#include "vlx/XPtr.h"

template <class Style, EXProperty N>
class CPropT : public XPropT<Style> {
public:
  EXProperty GetPropId() const override { return N; }

  bool Duplicate(XProperty** out) const override {
    if (!XCreateProp(out, N)) return false;
    if (out) (*out)->CopyFrom(*this);
    return true;
  }

  // A new property of kind N, typed, with one reference for the caller.
  static bool Create(CPropT** out) {
    if (!out) return false;
    XPtr<XProperty> created;
    XCreateProp(&created, N);
    *out = dynamic_cast<CPropT*>(created.get());
    if (*out) (*out)->AddRef();
    return *out != nullptr;
  }
};

// A property of kind N for one read or write within a scope, made without the heap: what it is
// handed to fills or reads it and keeps no reference past the scope.
template <class Style, EXProperty N>
using CScopedProp = vlx::CScopedObj<CPropT<Style, N>>;
