#include "VLZtsm/CExprNotNode.h"

#include "VLZtsm/CExprConstNode.h"
#include "expression/ExprValues.h"

namespace expression {

void CExprNotNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  text += u"NOT ";
  m_operand->Stringize(text, locale, prNot);
}

void CExprNotNode::Count(ICountContext* context, XVariant& result) {
  m_operand->Count(context, result);
  SetBool(result, !BoolOf(result));
}

// The not node disappears; its operand takes the negation (through a copy of this node when it
// is shared, so that the operand counts as shared too).
NodePtr CExprNotNode::DeleteNots(bool negate) { return Own(this)->m_operand->DeleteNots(!negate); }

ETypeCheckState CExprNotNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = rvBool;
  ERetValueType operand;
  const ETypeCheckState state = m_operand->CheckTypes(holder, operand);
  return state == tcError ? tcError : NeedType(m_operand, operand, rvBool, state, holder);
}

NodePtr CExprNotNode::CorrectTypes(ITypeHolder* holder) {
  const XPtr<CExprNotNode> self = Own(this);
  self->m_operand = self->m_operand->CorrectTypes(holder);
  const ERetValueType type = self->m_operand->GetReturnValueType(holder);
  if (type == rvNone) return NewEmptyConstant();
  if (type != rvBool) self->m_operand = self->m_operand->ConvertToType(rvBool, holder);
  if (self->m_operand->GetType() != etConst) return self;
  return NewBoolConstant(!CExprConstNode::IsTrue(static_cast<CExprConstNode*>(self->m_operand.get())->GetValue()));
}

}  // namespace expression
