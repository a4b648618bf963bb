#include "VLZtxx/records/ExpressionCopy.h"

#include "expression/Expression.h"

XPtr<CExpression> DeepCopy(const CExpression& expression) { return expression.Copy(); }
