#include "VLZtxx/records/ExpressionCopy.h"

#include "VLZtsm/CExpression.h"

XPtr<CExpression> DeepCopy(const CExpression& expression) { return expression.Copy(); }
