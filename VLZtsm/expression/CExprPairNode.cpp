#include "VLZtsm/CExprPairNode.h"

#include "expression/CExprReader.h"

namespace expression {

long CExprPairNode::Size(int layout) { return (StoredOper() >= 0 ? 2 : 1) + m_left->Size(layout) + m_right->Size(layout); }

void CExprPairNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  if (StoredOper() >= 0) out.U8(static_cast<BYTE>(StoredOper()));
  m_left->Save(out, layout);
  m_right->Save(out, layout);
}

// An operator byte outside the node's operators is damage, not a tree to evaluate later. The
// right operand is read only after a readable left one.
bool CExprPairNode::From(CExprReader& in) {
  if (StoredOper() >= 0 && !TakeOper(in.Byte())) throw CBufferOverflowExcept();
  m_left = Load(in);
  if (m_left) m_right = Load(in);
  return m_left && m_right;
}

NodePtr CExprPairNode::Copy(CopyTarget& target) {
  const XPtr<CExprPairNode> copy = Clone();
  copy->m_left = m_left->Copy(target);
  copy->m_right = m_right->Copy(target);
  return copy;
}

void CExprPairNode::ToInfix(std::u16string& text, XLocaleInfo* locale, const WCHAR* oper) {
  const EPriority priority = GetPriority();
  m_left->Stringize(text, locale, priority);
  text += u' ';
  text += oper;
  text += u' ';
  m_right->Stringize(text, locale, priority - 1);
}

}  // namespace expression
