#pragma once
// Copying objects into another project: for an object of the source project the translator
// answers the matching object of the target project, or null when there is none.
#include "vlx/XPtr.h"

class RefTranslator {
public:
  virtual XPtr<vlx::XObj> Translate(vlx::XObj* source) = 0;

  // The held reference becomes the translator's answer of its type; an empty one stays empty.
  template <class T>
  void Replace(XPtr<T>& held) {
    if (!held) return;
    const XPtr<vlx::XObj> found = Translate(static_cast<vlx::XObj*>(held.get()));
    held = found ? XPtr<T>(found.get()) : XPtr<T>();
  }

protected:
  ~RefTranslator() = default;
};
