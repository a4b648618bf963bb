#include "expression/ExprValues.h"

#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprExcept.h"

namespace expression {

void SetBool(XVariant& value, bool on) { value.SetTag4(on ? 1 : 0); }

void SetNumber(XVariant& value, double number) {
  value.Reset(XVariant::kNumber);
  value.SetDouble(number);
}

void CannotCount() { throw CExprCountExcept(CExprCountExcept::ceCannotCount); }

bool BoolOf(const XVariant& value) {
  if (value.Tag() != XVariant::kByte) CannotCount();
  return value.GetByte() != 0;
}

NodePtr NewConstant(const XVariant& value) { return NodePtr(new CExprConstNode(value, false)); }

NodePtr NewBoolConstant(bool value) {
  XVariant flag;
  SetBool(flag, value);
  return NewConstant(flag);
}

NodePtr NewEmptyConstant() { return NewConstant(XVariant()); }

bool IsTextType(ERetValueType type) { return type == rvText || type == rvName; }

ETypeCheckState WorseState(ETypeCheckState a, ETypeCheckState b) { return a > b ? a : b; }

ETypeCheckState NeedType(IExprNode* operand, ERetValueType have, ERetValueType need, ETypeCheckState state, ITypeHolder* holder) {
  if (have == need) return state;
  return operand->CanConvertToType(need, holder) ? WorseState(state, tcConvert) : tcError;
}

bool AsTextFor(ERetValueType wanted, ERetValueType plain, bool& asText) {
  if (IsTextType(wanted)) asText = true;
  else if (wanted == plain) asText = false;
  else return false;
  return true;
}

}  // namespace expression
