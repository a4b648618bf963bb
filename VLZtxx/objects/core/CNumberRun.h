#pragma once
// The four-byte numbers of one object handed to its visitor together: to a pass that only writes
// as one run, to any other visitor one by one, each as VisitValue(key, &value, 0) would hand it.
#include <cstddef>

#include "objects/core/XWriteOnlyPass.h"
#include "vlx/XAction.h"

namespace vlx {

class CNumberRun {
public:
  explicit CNumberRun(XAction* visitor);
  CNumberRun(const CNumberRun&) = delete;
  CNumberRun& operator=(const CNumberRun&) = delete;

  void Add(LONG key, LONG value) {
    if (m_count == kMost) Flush();
    m_values[m_count++] = {key, value};
  }
  // Hands on what was added: before any other call to the visitor.
  void Flush();

private:
  static constexpr size_t kMost = 16;
  XAction* const m_visitor;
  XWriteOnlyPass* const m_pass;
  CKeptValue m_values[kMost];
  size_t m_count = 0;
};

}  // namespace vlx
