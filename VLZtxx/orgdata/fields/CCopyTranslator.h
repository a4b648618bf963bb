#pragma once
// The translator of copies into another project: a field definition becomes the target's one that
// the field assigner names (none without an assigner), a constant the target's of the same name,
// and a shared format record or picture the target's record with the same look, found or made.
// Objects of the target stay; anything else has no match. Every object without a match counts.
#include "VLZtxx/RefTranslator.h"

class CFormula6;
class XVariant;
class IXFieldAssigner;
class XProject;

namespace vlx {

class CCopyTranslator final : public RefTranslator {
public:
  CCopyTranslator(XProject* target, IXFieldAssigner* assigner) : m_target(target), m_assigner(assigner) {}

  XPtr<XObj> Translate(XObj* source) override;
  // A value's object is replaced by its match; false (the value untouched) when it has none.
  bool TranslateValue(XVariant& value);
  // The formula for the target: the condition is copied over the target's fields (only with an
  // assigner), the arguments and the value map take the target's objects. Returns the members
  // that cannot go there.
  LONG TranslateFormula(CFormula6& formula);
  // How many objects had no match in the target.
  LONG Dropped() const { return m_dropped; }
  // A reference left out for another reason counts too.
  void CountDropped() { ++m_dropped; }

private:
  XPtr<XObj> match(XObj* source);
  XPtr<XObj> fieldDefFor(XObj* source);
  XPtr<XObj> constantFor(XObj* source);
  XPtr<XObj> recordFor(XObj* source);

  XProject* const m_target;
  IXFieldAssigner* const m_assigner;
  LONG m_dropped = 0;
};

}  // namespace vlx
