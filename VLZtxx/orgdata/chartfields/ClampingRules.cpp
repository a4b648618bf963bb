#include "orgdata/chartfields/ClampingRules.h"

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CPosCountContext.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

constexpr LONG kEnabled = 0x1;

}  // namespace

bool IsRuleEnabled(XChClampingItem* rule) {
  XPtr<XObject> object(XCast<XObject>(static_cast<XObj*>(rule)));
  XVariant flags;
  if (!object || !object->GetValue(&flags)) return false;
  const LONG word = flags.Tag() == XVariant::kByte ? flags.GetByte() : flags.GetLong();
  return flags.Tag() != XVariant::kEmpty && (word & kEnabled);
}

bool XRuleList::AnyRuleEnabled() const {
  const size_t count = GetRuleCount();
  for (size_t i = 0; i < count; ++i)
    if (IsRuleAtEnabled(i)) return true;
  return false;
}

bool HasEnabledRule(XChClamping* clamping) {
  auto* list = clamping ? XCast<XRuleList>(clamping) : nullptr;
  return list ? list->AnyRuleEnabled() : clamping != nullptr;
}

XPtr<XChDesignList> RuleDesignList(XChClampingItem* rule, LONG fieldId) {
  XPtr<XChDesignList> list;
  XPtr<XChBoxDesign> design;
  if (rule->GetDesignList(&list) && list) return list;
  if (rule->GetBoxDesign(&design) && design) design->GetDesignList(fieldId, &list);
  return list;
}

namespace {

bool Passes(XChClampingItem* rule, XChPosition* box) {
  XPtr<XChExpGroup> group;
  XPtr<CExpression> condition;
  if (rule->GetExpGroup(&group) && group) group->GetExpression(&condition);
  return vlxutils::TestPosition(box, condition.get(), nullptr);
}

void ApplyRule(XChClampingItem* rule, XProperty* property, LONG fieldId) {
  XPtr<XChDesignList> list = RuleDesignList(rule, fieldId);
  XPtr<XChDesignItem> item;
  XPtr<XProperty> style;
  if (!list || !list->GetItem(property->GetPropId(), &item) || !item) return;
  if (!XCreateProp(&style, property->GetPropId()) || !GetObjectProp(item.get(), style.get())) return;
  if (const LONG set = style->GetMembers()) property->CompleteFrom(*style, set);
}

void applyRule(XChClampingItem* rule, XProperty* property, XChPosition* box, LONG fieldId) {
  if (Passes(rule, box)) ApplyRule(rule, property, fieldId);
}

}  // namespace

void ApplyClampingRules(XProperty* property, XChPosition* box, XChClamping* clamping, LONG fieldId) {
  if (!property || !clamping) return;
  if (auto* list = XCast<XRuleList>(clamping)) {
    for (size_t i = 0; i < list->GetRuleCount(); ++i) {
      if (!list->IsRuleAtEnabled(i)) continue;
      if (XPtr<XChClampingItem> rule(list->GetRuleAt(i)); rule) applyRule(rule.get(), property, box, fieldId);
    }
    return;
  }
  XPtr<XIterator> rules;
  clamping->EnumItems(&rules);
  XPtr<XObj> element;
  while (rules && rules->GetNext(&element)) {
    XPtr<XChClampingItem> rule(XCast<XChClampingItem>(element.get()));
    if (rule && IsRuleEnabled(rule)) applyRule(rule.get(), property, box, fieldId);
  }
}

}  // namespace vlx
