#pragma once
// The facts of every operator in one place: its text, its priority, its opposite under a
// negation and the operand types it accepts. Every node reads its operator here.
#include "VLZtsm/ExprTypes.h"
#include "VLZtsm/IExprNode.h"

namespace expression {

constexpr int kNoOpposite = -1;

struct CBinaryOperFacts {
  const WCHAR* text;
  IExprNode::EPriority priority;
  bool compare;     // a comparison, a text match or a search: its result is a boolean
  int opposite;     // the operator of the negated comparison, or kNoOpposite
  unsigned accepts;  // bit n: both operands of type n (a name counting as text)
};

struct CLogicalOperFacts {
  const WCHAR* text;
  IExprNode::EPriority priority;
  int opposite;
};

struct CFieldTestFacts {
  const WCHAR* text;  // after the field's name
  int opposite;
};

// Null for a value that is no operator.
const CBinaryOperFacts* BinaryOper(int oper);
// Any value other than 0 is "AND".
const CLogicalOperFacts& LogicalOper(int oper);
bool IsLogicalOper(int oper);
// Null for a value that is no test.
const CFieldTestFacts* FieldTest(int oper);

}  // namespace expression
