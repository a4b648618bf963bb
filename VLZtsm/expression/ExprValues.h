#pragma once
// Values and constant nodes that the evaluation and the repair of several node kinds make.
#include "VLZtsm/ExprTypes.h"
#include "VLZtsm/IExprNode.h"

namespace expression {

void SetBool(XVariant& value, bool on);
void SetNumber(XVariant& value, double number);
// The boolean of an evaluated operand; CExprCountExcept for any other value.
bool BoolOf(const XVariant& value);
[[noreturn]] void CannotCount();

// Constant nodes not marked as text, as the engine makes them in place of other nodes.
NodePtr NewConstant(const XVariant& value);
NodePtr NewBoolConstant(bool value);
NodePtr NewEmptyConstant();

bool IsTextType(ERetValueType type);
ETypeCheckState WorseState(ETypeCheckState a, ETypeCheckState b);
// The state of an operand that must deliver `need`: as it is when it does, else convertible or not.
ETypeCheckState NeedType(IExprNode* operand, ERetValueType have, ERetValueType need, ETypeCheckState state, ITypeHolder* holder);
// The asText mark that delivers `wanted` from a node whose plain value has type `plain`; false
// when no mark does.
bool AsTextFor(ERetValueType wanted, ERetValueType plain, bool& asText);

}  // namespace expression
