#pragma once
// The evaluation context of conditions and formulas for one box of a chart, or for a person
// without a box: field values, hidden and empty tests, the box level and the level variables.
#include <limits>
#include <unordered_map>
#include <vector>

#include "VLZtsm/ICountContext.h"
#include "vlx/XObj.h"

class CExpression;
class XChPerson;
class XChPosition;
class XProject;
namespace vlxl6 {
class ILSBoxLayout;
}

namespace vlxutils {

// -1 for the root box and group nodes, else 1 plus the ancestors that are neither; counted no
// higher than most, so that a deep box costs no more than a shallow one when only that much counts.
LONG GetPositionLevel(XChPosition* box, LONG most = std::numeric_limits<LONG>::max());

// The levels of many boxes of one tree, as GetPositionLevel counts them. A box whose parent was
// asked before is counted from the parent's count, so a walk from the top down costs each box
// about the same at any depth.
class CPositionLevels {
public:
  LONG Of(XChPosition* box);

private:
  // The boxes counted from this one up, this one included.
  LONG counted(XChPosition* box);

  std::unordered_map<XChPosition*, LONG> m_counted;
};

class CPosCountContext : public expression::ICountContext, public vlx::CObj {
public:
  CPosCountContext(XProject* project, bool skipFormulaFields);

  // The layout decides the hidden fields; none: the box's own.
  CPosCountContext& SetPosition(XChPosition* box, vlxl6::ILSBoxLayout* layout);
  // Without a box every field counts as hidden.
  CPosCountContext& SetPerson(XChPerson* person);

  XLocaleInfo* GetLocaleInfo() override;
  bool GetAllFields(XIterator** fields) override;
  bool IsFieldHidden(vlx::XObj* field) override;
  bool IsFieldEmpty(vlx::XObj* field) override;
  bool GetFieldValue(vlx::XObj* field, XVariant& value, int reserved) override;
  bool GetFieldShownText(vlx::XObj* field, XVariant& value, int reserved) override;
  LONG GetObjectLevel() override;
  // "ABSLEVEL" (the record's depth) and "RELLEVEL" (the box level), whatever the case; both
  // answer false without a box.
  bool GetVariable(const std::u16string& name, XVariant& value) override;

private:
  bool findValue(vlx::XObj* field, XVariant& value, LONG& type);

  bool m_skipFormulaFields;
  XProject* m_project;
  XChPosition* m_box = nullptr;
  XChPerson* m_person = nullptr;
  vlxl6::ILSBoxLayout* m_layout = nullptr;  // the layout the hidden list was made for
  std::vector<vlx::XObj*> m_hiddenFields;
  // A context serves one pass over a tree that does not change meanwhile, from the top down.
  CPositionLevels m_levels;
};

// The levels the box's branch spans below it: the level of its deepest box of kinds 2 to 4 less
// its own, 0 without one. Boxes with the filter marks 0x30 are left out unless asked for.
LONG GetBranchSpan(XChPosition* box, bool includeFiltered);
// True when the box satisfies the condition; no box, no condition or an empty one pass.
bool TestPosition(XChPosition* box, CExpression* condition, vlxl6::ILSBoxLayout* layout);

}  // namespace vlxutils
