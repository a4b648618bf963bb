#include "VLZtsm/CExprDotNode.h"

#include "VLZtsm/ICountContext.h"
#include "expression/ExprValues.h"

namespace expression {

void CExprDotNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  m_left->Stringize(text, locale, prDot);
  text += u'.';
  m_right->Stringize(text, locale, prOperand);
}

void CExprDotNode::Count(ICountContext* context, XVariant& result) {
  XVariant left;
  m_left->Count(context, left);
  auto* inner = left.Tag() == XVariant::kObject ? dynamic_cast<ICountContext*>(left.GetObject()) : nullptr;
  if (!inner) CannotCount();
  m_right->Count(inner, result);
}

NodePtr CExprDotNode::DeleteNots(bool negate) {
  const XPtr<CExprDotNode> self = Own(this);
  self->m_left = self->m_left->DeleteNots(false);
  self->m_right = self->m_right->DeleteNots(negate);
  return self;
}

ERetValueType CExprDotNode::GetReturnValueType(ITypeHolder* holder) { return m_right ? m_right->GetReturnValueType(holder) : rvNone; }

bool CExprDotNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || m_right->CanConvertToType(type, holder);
}

NodePtr CExprDotNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  const XPtr<CExprDotNode> self = Own(this);
  NodePtr right = DoConvert(self->m_right, type, holder);
  if (!right) return nullptr;
  self->m_right = right;
  return self;
}

ETypeCheckState CExprDotNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  ERetValueType left;
  const ETypeCheckState leftState = m_left->CheckTypes(holder, left);
  const ETypeCheckState rightState = m_right->CheckTypes(holder, type);
  if (leftState == tcError || rightState == tcError) return tcError;
  return NeedType(m_left, left, rvObject, WorseState(leftState, rightState), holder);
}

NodePtr CExprDotNode::CorrectTypes(ITypeHolder* holder) {
  const XPtr<CExprDotNode> self = Own(this);
  self->m_left = self->m_left->CorrectTypes(holder);
  self->m_right = self->m_right->CorrectTypes(holder);
  return self->m_left->CanConvertToType(rvObject, holder) ? NodePtr(self) : self->m_right;
}

}  // namespace expression
