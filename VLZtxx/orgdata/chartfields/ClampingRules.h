#pragma once
// The conditional formats of a chart applied to one style of one box.
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace vlx {

// Every enabled rule of the clamping whose condition the box passes sets, over the property, the
// members its design holds for the field id (-1: the box itself) and the property's kind. Without
// a clamping the property stays as it is.
void ApplyClampingRules(XProperty* property, XChPosition* box, XChClamping* clamping, LONG fieldId);
// Bit 0 of the rule's value.
bool IsRuleEnabled(XChClampingItem* rule);
// The rule's own design list, or its box design's list for the field id.
XPtr<XChDesignList> RuleDesignList(XChClampingItem* rule, LONG fieldId);

}  // namespace vlx
