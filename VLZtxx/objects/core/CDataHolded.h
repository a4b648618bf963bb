#pragma once
// A data object held by an owner, which enumerates itself in three phases: the objects it refers
// to, its values, its children.
#include "objects/core/CDataUnknown.h"

namespace vlx {

class CDataHolded : public CDataUnknown {
public:
  using CDataUnknown::CDataUnknown;

  XDataUnknown* QueryData() override { return this; }

  // EnumRefs, EnumValues, the end of the value list (id -1), EnumChildren.
  void Enumerate(XAction* visitor) override;
  void EnumerateChildren(XAction* visitor) override;

  // Each object referred to through VisitRef. Also called WriteRefs or VisitRefs.
  virtual void EnumRefs(XAction* visitor);
  // Each value through VisitValue. Also called WriteProps.
  virtual void EnumValues(XAction* visitor);
  // Each child through VisitChild. Also called WriteTail or VisitChildren.
  virtual void EnumChildren(XAction* visitor);
};

}  // namespace vlx
