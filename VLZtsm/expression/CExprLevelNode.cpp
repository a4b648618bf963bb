#include "VLZtsm/CExprLevelNode.h"

#include "VLZtsm/ICountContext.h"
#include "expression/ExprValues.h"

namespace expression {

void CExprLevelNode::Count(ICountContext* context, XVariant& result) { SetNumber(result, context->GetObjectLevel()); }

}  // namespace expression
