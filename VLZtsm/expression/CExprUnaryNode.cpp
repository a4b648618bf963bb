#include "VLZtsm/CExprUnaryNode.h"

#include "expression/CExprReader.h"

namespace expression {

void CExprUnaryNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  m_operand->Save(out, layout);
}

bool CExprUnaryNode::From(CExprReader& in) { return (m_operand = Load(in)) != nullptr; }

NodePtr CExprUnaryNode::Copy(CopyTarget& target) {
  const XPtr<CExprUnaryNode> copy = Clone();
  copy->m_operand = m_operand->Copy(target);
  return copy;
}

}  // namespace expression
