// Deep copies of the nodes, within the project or into another one. A field or constant that the
// target project lacks keeps the rule (any field, a fixed test result, the constant's value) and
// marks the copy as changed in meaning.
#include "expression/ExprNodes.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace expression {

namespace {

// The field to use in the copy: the same one within the project, the field with the assigned
// identifier in another project; null when there is none.
XPtr<vlx::XObj> targetField(const XPtr<vlx::XObj>& field, CopyTarget& target) {
  XChFieldDef* header = field ? field->QueryFieldDef() : nullptr;
  if (!header) return nullptr;
  if (!target.project) return field;
  const LONG id = target.assigner ? target.assigner->AssignField(header->GetId()) : header->GetId();
  XPtr<XChFieldDef> found;
  target.project->GetFieldDef(id, &found);
  return XPtr<vlx::XObj>(found.get());
}

}  // namespace

NodePtr CExprLogNode::Copy(CopyTarget& target) { return NodePtr(new CExprLogNode(m_left->Copy(target), m_right->Copy(target), m_oper)); }

NodePtr CExprNotNode::Copy(CopyTarget& target) { return NodePtr(new CExprNotNode(m_operand->Copy(target))); }

NodePtr CExprBinaryNode::Copy(CopyTarget& target) {
  return NodePtr(new CExprBinaryNode(m_left->Copy(target), m_right->Copy(target), m_oper));
}

NodePtr CExprDotNode::Copy(CopyTarget& target) { return NodePtr(new CExprDotNode(m_left->Copy(target), m_right->Copy(target))); }

NodePtr CExprToTextNode::Copy(CopyTarget& target) { return NodePtr(new CExprToTextNode(m_operand->Copy(target))); }

NodePtr CExprConstNode::Copy(CopyTarget&) { return NodePtr(new CExprConstNode(m_value, m_asText)); }

NodePtr CExprAnyFieldNode::Copy(CopyTarget&) { return NodePtr(new CExprAnyFieldNode()); }

NodePtr CExprLevelNode::Copy(CopyTarget&) { return NodePtr(new CExprLevelNode()); }

NodePtr CExprValueNode::Copy(CopyTarget& target) {
  const XPtr<vlx::XObj> field = targetField(m_field, target);
  if (!field) {
    target.changedMeaning = true;
    return NodePtr(new CExprAnyFieldNode());
  }
  auto* copy = new CExprValueNode(field);
  copy->m_asText = m_asText;
  return NodePtr(copy);
}

// Without the field the test keeps the answer it gives for a field the box does not show.
NodePtr CExprIsHiddenNode::Copy(CopyTarget& target) {
  const XPtr<vlx::XObj> field = targetField(m_field, target);
  if (field) return NodePtr(new CExprIsHiddenNode(field.get(), m_oper));
  target.changedMeaning = true;
  return NewBoolConstant(m_oper == hoIsHidden || m_oper == hoIsEmpty);
}

NodePtr CExprVarNode::Copy(CopyTarget& target) {
  if (!m_constant || !target.project) return NodePtr(new CExprVarNode(*this));
  XVariant value;
  XPtr<XChConstant> constant;
  if (target.project->FindConstant(Name().c_str(), &value, &constant) && constant) return NodePtr(new CExprVarNode(constant.get()));
  target.changedMeaning = true;
  ConstantValue(value);
  return NewConstant(value);
}

}  // namespace expression
