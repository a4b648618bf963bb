#pragma once
// The conditional formats of a chart applied to one style of one box.
#include <cstddef>

#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace vlx {

// A rule group that lists its rules in place: every box's style reads apply them, and a list
// copy per read would cost more than the rules.
class XRuleList {
public:
  virtual size_t GetRuleCount() const = 0;
  virtual XChClampingItem* GetRuleAt(size_t index) const = 0;
  // Bit 0 of the rule's value, read without the value.
  virtual bool IsRuleAtEnabled(size_t index) const = 0;
  // Whether one of the rules is enabled; a list may keep the answer.
  virtual bool AnyRuleEnabled() const;

protected:
  ~XRuleList() = default;
};

// Every enabled rule of the clamping whose condition the box passes sets, over the property, the
// members its design holds for the field id (-1: the box itself) and the property's kind. Without
// a clamping the property stays as it is.
void ApplyClampingRules(XProperty* property, XChPosition* box, XChClamping* clamping, LONG fieldId);
// Whether a rule of the clamping may set a style: an enabled one, or any of a group that does not
// list its rules in place.
bool HasEnabledRule(XChClamping* clamping);
// Bit 0 of the rule's value.
bool IsRuleEnabled(XChClampingItem* rule);
// The rule's own design list, or its box design's list for the field id.
XPtr<XChDesignList> RuleDesignList(XChClampingItem* rule, LONG fieldId);

}  // namespace vlx
