#include "orgdata/chartfields/ClampingRules.h"

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace vlx {

namespace {

constexpr LONG kEnabled = 0x1;

bool Enabled(XChClampingItem* rule) {
  XPtr<XObject> object(static_cast<XObj*>(rule));
  XVariant flags;
  if (!object || !object->GetValue(&flags)) return false;
  const LONG word = flags.Tag() == XVariant::kByte ? flags.GetByte() : flags.GetLong();
  return flags.Tag() != XVariant::kEmpty && (word & kEnabled);
}

bool Passes(XChClampingItem* rule, XChPosition* box) {
  XPtr<XChExpGroup> group;
  XPtr<CExpression> condition;
  if (rule->GetExpGroup(&group) && group) group->GetExpression(&condition);
  return vlxutils::TestPosition(box, condition.get(), nullptr);
}

// The rule's design list for the field: its own list, or the list of its box design.
XPtr<XChDesignList> RuleList(XChClampingItem* rule, LONG fieldId) {
  XPtr<XChDesignList> list;
  XPtr<XChBoxDesign> design;
  if (rule->GetDesignList(&list) && list) return list;
  if (rule->GetBoxDesign(&design) && design) design->GetDesignList(fieldId, &list);
  return list;
}

void ApplyRule(XChClampingItem* rule, XProperty* property, LONG fieldId) {
  XPtr<XChDesignList> list = RuleList(rule, fieldId);
  XPtr<XChDesignItem> item;
  XPtr<XProperty> style;
  if (!list || !list->GetItem(property->GetPropId(), &item) || !item) return;
  if (!XCreateProp(&style, property->GetPropId()) || !GetObjectProp(item.get(), style.get())) return;
  if (const LONG set = style->GetMembers()) property->CompleteFrom(*style, set);
}

}  // namespace

void ApplyClampingRules(XProperty* property, XChPosition* box, XChClamping* clamping, LONG fieldId) {
  if (!property || !clamping) return;
  XPtr<XIterator> rules;
  clamping->EnumItems(&rules);
  XPtr<XObj> element;
  while (rules && rules->GetNext(&element)) {
    XPtr<XChClampingItem> rule(element.get());
    if (rule && Enabled(rule) && Passes(rule, box)) ApplyRule(rule, property, fieldId);
  }
}

}  // namespace vlx
