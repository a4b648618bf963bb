#pragma once
// The property selector that admits a fixed list of property kinds.
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XProperty.h"

namespace vlxPropSelector {

class CIntersect : public IXPropSelector, public vlx::CObj {
public:
  // Keeps its own copy of the kinds.
  CIntersect(DWORD count, const EXProperty* kinds) : m_kinds(kinds, kinds + (kinds ? count : 0)) {}

  LONG getPropIds(const EXProperty*& ids) override {
    ids = m_kinds.empty() ? nullptr : m_kinds.data();
    return static_cast<LONG>(m_kinds.size());
  }

private:
  std::vector<EXProperty> m_kinds;
};

}  // namespace vlxPropSelector
