#pragma once
// What a box takes over when it copies another box's look (vlxutils::CopyPositionProperties):
// every property but the values of the fields and the box's free-form placement, which belong to
// the box itself. An automatic object, not reference-counted.
#include "vlx/XAction.h"
#include "vlx/XObj.h"

class CCopyPropSelector : public IXPropSelector, public vlx::CAutoObj {
public:
  bool hasPropId(EXProperty) override { return true; }
  bool preAnalyze(XProperty* property) override;
};
