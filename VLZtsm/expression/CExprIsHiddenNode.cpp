#include "VLZtsm/CExprIsHiddenNode.h"

#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/ICountContext.h"
#include "expression/CExprReader.h"
#include "expression/ExprValues.h"
#include "expression/OperatorTable.h"

namespace expression {

CExprIsHiddenNode::CExprIsHiddenNode(IExprNode* valueNode, EOPerator oper) : m_oper(oper) {
  if (!valueNode || valueNode->GetType() != etValue) throw CExprGeneralError();
  m_field = static_cast<CExprValueNode*>(valueNode)->GetFieldDef();
}

void CExprIsHiddenNode::ToString(std::u16string& text, XLocaleInfo*) {
  OpenName(text);
  if (const CFieldTestFacts* test = FieldTest(m_oper)) text += test->text;
}

void CExprIsHiddenNode::Count(ICountContext* context, XVariant& result) {
  if (!m_field) CannotCount();
  switch (m_oper) {
    case hoIsHidden: SetBool(result, context->IsFieldHidden(m_field)); return;
    case hoIsNotHidden: SetBool(result, !context->IsFieldHidden(m_field)); return;
    case hoIsEmpty: SetBool(result, context->IsFieldEmpty(m_field)); return;
    case hoIsNotEmpty: SetBool(result, !context->IsFieldEmpty(m_field)); return;
    default: return;
  }
}

NodePtr CExprIsHiddenNode::DeleteNots(bool negate) {
  const CFieldTestFacts* test = FieldTest(m_oper);
  if (!negate || !test) return NodePtr(this);
  const XPtr<CExprIsHiddenNode> self = Own(this);
  self->m_oper = static_cast<EOPerator>(test->opposite);
  return self;
}

// A test of a field that is gone holds.
NodePtr CExprIsHiddenNode::CorrectTypes(ITypeHolder* holder) { return FieldValueType(holder) != rvNone ? NodePtr(this) : NewBoolConstant(true); }

void CExprIsHiddenNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  out.U8(static_cast<BYTE>(m_oper));
  out.I32(StoredId());
}

bool CExprIsHiddenNode::From(CExprReader& in) {
  const BYTE oper = in.Byte();
  if (!FieldTest(oper)) throw CBufferOverflowExcept();
  m_oper = static_cast<EOPerator>(oper);
  return Resolve(in, in.Int32());
}

// Without the field the test keeps the answer it gives for a field the box does not show.
NodePtr CExprIsHiddenNode::Copy(CopyTarget& target) {
  const XPtr<vlx::XObj> field = TargetField(target);
  if (field) return NodePtr(new CExprIsHiddenNode(field.get(), m_oper));
  target.changedMeaning = true;
  return NewBoolConstant(m_oper == hoIsHidden || m_oper == hoIsEmpty);
}

}  // namespace expression
