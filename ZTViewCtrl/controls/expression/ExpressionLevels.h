#pragma once
// The level limit of a condition: a list such as "1, 3-5, >=7" on the absolute level (ABSLEVEL,
// "chart") or the relative one (RELLEVEL, "sub-chart"), the condition it builds, and a level
// condition read back into such a list, exactly where its form allows, else through sorted ranges.
#include <utility>
#include <vector>

#include "VLZtsm/IExprNode.h"
#include "platform/CString.h"

namespace exprlevels {

// Stands for no upper limit in a range.
constexpr long long kNoLimit = 1LL << 30;

// One item at the text position, which moves past it; null when the item is not valid.
expression::NodePtr ParseLevelItem(const WCHAR*& text, const WCHAR* variable);
// The whole list, items joined by or (left-deep); null when an item is not valid, with `stop` at
// the offset where reading stopped.
expression::NodePtr BuildLevelList(const CString& text, bool absolute, int& stop);

struct CLevelPart {
  bool found = false;  // the node is a level condition
  bool exact = false;
  bool absolute = false;
  CString text;
};
// The level text of a node: its exact form, else its ranges.
CLevelPart ReadLevelPart(expression::IExprNode* node);

}  // namespace exprlevels
