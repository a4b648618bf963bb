#pragma once
// Records hold expressions of the expression engine as objects they own: a copied record gets a
// copy of the tree (CExpression::Copy), never the same object.
#include "VLZtxx/records/CDeepPtr.h"

class CExpression;

XPtr<CExpression> DeepCopy(const CExpression& expression);

using CExpressionPtr = CDeepPtr<CExpression>;
