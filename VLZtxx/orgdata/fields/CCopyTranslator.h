#pragma once
// The translator of copies into another project: a field definition becomes the target's one that
// the field assigner names (none without an assigner), a constant the target's of the same name,
// and a shared format record or picture the target's record with the same look, found or made.
// An object the copy made anew in the target (a box with its record, office and person, a drawing,
// a connection, a sub-chart) stands for its source. Objects of the target stay; anything else has
// no match. Every object without a match counts.
#include <map>
#include <utility>

#include "objects/core/CDataUnknown.h"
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
  // The copy made the object in the target for the source object, under an id of its own.
  void Made(CDataUnknown* source, CDataUnknown* made);
  // The id of what the copy made for the source's object of the class and id; false when it made
  // nothing for it.
  bool MadeId(LONG classId, LONG id, LONG& made) const;
  // How many objects had no match in the target.
  LONG Dropped() const { return m_dropped; }
  // A reference left out for another reason counts too.
  void CountDropped() { ++m_dropped; }

private:
  XPtr<XObj> match(XObj* source);
  XPtr<XObj> fieldDefFor(XObj* source);
  XPtr<XObj> constantFor(XObj* source);
  XPtr<XObj> recordFor(XObj* source);

  std::map<std::pair<LONG, LONG>, XPtr<CDataUnknown>> m_made;  // by the source's class and id
  XProject* const m_target;
  IXFieldAssigner* const m_assigner;
  LONG m_dropped = 0;
};

}  // namespace vlx
