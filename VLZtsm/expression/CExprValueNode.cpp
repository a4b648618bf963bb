#include "VLZtsm/CExprValueNode.h"

#include "VLZtsm/CExprAnyFieldNode.h"
#include "VLZtsm/ICountContext.h"
#include "expression/CExprReader.h"
#include "expression/ExprValues.h"
#include "expression/ExprWriter.h"

namespace expression {

void CExprValueNode::ToString(std::u16string& text, XLocaleInfo*) {
  OpenName(text);
  text += u']';
}

void CExprValueNode::Count(ICountContext* context, XVariant& result) {
  if (!m_field) CannotCount();
  if (m_asText) context->GetFieldShownText(m_field, result, 0);
  else context->GetFieldValue(m_field, result, 0);
}

ERetValueType CExprValueNode::GetReturnValueType(ITypeHolder* holder) { return m_asText ? rvText : FieldValueType(holder); }

bool CExprValueNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || type == FieldValueType(holder);
}

NodePtr CExprValueNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  bool asText;
  if (!AsTextFor(type, FieldValueType(holder), asText)) return nullptr;
  const XPtr<CExprValueNode> self = Own(this);
  self->m_asText = asText;
  return self;
}

// A field that is gone leaves an empty value.
NodePtr CExprValueNode::CorrectTypes(ITypeHolder* holder) { return FieldValueType(holder) != rvNone ? NodePtr(this) : NewEmptyConstant(); }

void CExprValueNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  out.I32(StoredId());
  WriteFlag(out, m_asText);
}

bool CExprValueNode::From(CExprReader& in) {
  const LONG id = in.Int32();
  const bool resolved = Resolve(in, id);
  m_asText = in.Flag();
  return resolved;
}

// Without the field in the target the copy compares any field.
NodePtr CExprValueNode::Copy(CopyTarget& target) {
  const XPtr<vlx::XObj> field = TargetField(target);
  if (!field) {
    target.changedMeaning = true;
    return NodePtr(new CExprAnyFieldNode());
  }
  auto* copy = new CExprValueNode(field);
  copy->m_asText = m_asText;
  return NodePtr(copy);
}

}  // namespace expression
