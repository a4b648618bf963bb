#pragma once
// A pass that finds the field definitions of a project that nothing uses: whatever an object
// refers to (a layout item that shows it in boxes, a formula, a condition, a profile, report or
// directory item, a chart's choices) counts as used. The fields and values that every box and
// person keep for each definition do not: they go with an unused definition. The project's name
// and title definitions always count as used.
#include <set>

#include "vlx/XAction.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"

class XProject;

namespace vlx {

class CCollectFDAction final : public XDataAction, private XAction {
public:
  explicit CCollectFDAction(XProject* project);

  void Apply(XDataUnknown* object) override;
  // Left over after the pass: the unused ones.
  const std::set<XDataUnknown*>& Unused() const { return m_unused; }

private:
  void VisitRef(XObj* object) override;

  std::set<XDataUnknown*> m_unused;
  std::set<XPtr<XDataUnknown>> m_held;  // keeps the candidates alive for the set above
};

}  // namespace vlx
