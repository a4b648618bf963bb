#pragma once
// The walk over every expression of a project: box-field formulas, reference groups, reports,
// and per scenario the charts' conditional formats, the hierarchies' chart rules and the charts'
// conditional sub-charting. Checks that must see every condition (a field changing its type, a
// constant going away) run through it.
#include "platform/CString.h"

class CExpression;
class XProject;

// Where a visited expression lives.
enum EExpLocation : int {
  eelRefGroup = 1,
  eelReport = 2,
  eelCondFormat = 3,
  eelChartRule = 4,
  eelSubCharting = 5,
  eelFieldFormula = 6,
};

// The owner's name comes with the expression ("--invalid name--" for an owner without one, empty
// for conditional sub-charting). An answer of -1 ends the walk with -1, 1 ends it with 0; inside
// a list of conditional formats or chart rules any other nonzero answer ends that list.
using ExpressionVisitor = int (*)(CExpression* expression, EExpLocation location, const CString* name, void* data);

// 0 once every expression was visited; -1 without a project or a visitor.
int ForEachExpression(XProject* project, ExpressionVisitor visitor, void* data);
