#include "VLZtsm/CExprLogNode.h"

#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/ICountContext.h"
#include "expression/ExprValues.h"
#include "expression/OperatorTable.h"

namespace expression {

const WCHAR* CExprLogNode::GetOprStr(int oper) { return LogicalOper(oper).text; }

IExprNode::EPriority CExprLogNode::GetPriority() { return LogicalOper(m_oper).priority; }

bool CExprLogNode::TakeOper(BYTE oper) {
  if (!IsLogicalOper(oper)) return false;
  m_oper = static_cast<EOrAndOper>(oper);
  return true;
}

void CExprLogNode::ToString(std::u16string& text, XLocaleInfo* locale) { ToInfix(text, locale, GetOprStr(m_oper)); }

void CExprLogNode::Count(ICountContext* context, XVariant& result) {
  XVariant left;
  m_left->Count(context, left);
  if (BoolOf(left) == (m_oper == oaOr)) {
    result = left;
    return;
  }
  m_right->Count(context, result);
  BoolOf(result);
}

NodePtr CExprLogNode::DeleteNots(bool negate) {
  const XPtr<CExprLogNode> self = Own(this);
  if (negate) self->m_oper = static_cast<EOrAndOper>(LogicalOper(m_oper).opposite);
  self->m_left = self->m_left->DeleteNots(negate);
  self->m_right = self->m_right->DeleteNots(negate);
  return self;
}

// Both operands must deliver booleans.
ETypeCheckState CExprLogNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = rvBool;
  ETypeCheckState state = tcOk;
  for (IExprNode* operand : {m_left.get(), m_right.get()}) {
    ERetValueType delivered;
    state = WorseState(state, operand->CheckTypes(holder, delivered));
    state = NeedType(operand, delivered, rvBool, state, holder);
    if (state == tcError) return tcError;
  }
  return state;
}

// An operand without a type drops out; a constant operand folds the node.
NodePtr CExprLogNode::CorrectTypes(ITypeHolder* holder) {
  const XPtr<CExprLogNode> self = Own(this);
  self->m_left = self->m_left->CorrectTypes(holder);
  self->m_right = self->m_right->CorrectTypes(holder);
  if (self->m_left->GetReturnValueType(holder) == rvNone) return self->m_right;
  if (self->m_right->GetReturnValueType(holder) == rvNone) return self->m_left;
  self->m_left = self->m_left->ConvertToType(rvBool, holder);
  self->m_right = self->m_right->ConvertToType(rvBool, holder);
  const bool leftConstant = self->m_left->GetType() == etConst;
  if (!leftConstant && self->m_right->GetType() != etConst) return self;
  const NodePtr constant = leftConstant ? self->m_left : self->m_right;
  const NodePtr other = leftConstant ? self->m_right : self->m_left;
  const bool on = CExprConstNode::IsTrue(static_cast<CExprConstNode*>(constant.get())->GetValue());
  return on == (m_oper == oaOr) ? constant : other;
}

}  // namespace expression
