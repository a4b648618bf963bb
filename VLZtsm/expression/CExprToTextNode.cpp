#include "VLZtsm/CExprToTextNode.h"

#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/ICountContext.h"

namespace expression {

void CExprToTextNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  text += u"TEXT";
  m_operand->Stringize(text, locale, prToText);
}

void CExprToTextNode::Count(ICountContext* context, XVariant& result) {
  m_operand->Count(context, result);
  std::u16string text;
  CExprConstNode::VarToString(result, text, context->GetLocaleInfo(), false);
  result.SetString(text.c_str());
}

NodePtr CExprToTextNode::DeleteNots(bool negate) {
  const XPtr<CExprToTextNode> self = Own(this);
  self->m_operand = self->m_operand->DeleteNots(negate);
  return self;
}

bool CExprToTextNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || m_operand->CanConvertToType(type, holder);
}

// Another type than text comes from the operand itself.
NodePtr CExprToTextNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == rvText) return NodePtr(this);
  if (m_operand->GetReturnValueType(holder) == type) return m_operand;
  if (!m_operand->CanConvertToType(type, holder)) return nullptr;
  return Own(this)->m_operand->ConvertToType(type, holder);
}

ETypeCheckState CExprToTextNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  ERetValueType operand;
  type = rvText;
  return m_operand->CheckTypes(holder, operand);
}

NodePtr CExprToTextNode::CorrectTypes(ITypeHolder* holder) {
  const XPtr<CExprToTextNode> self = Own(this);
  self->m_operand = self->m_operand->CorrectTypes(holder);
  return self;
}

}  // namespace expression
