// Static value types of the nodes: checking a tree against the field types, converting operands
// and repairing trees whose fields or constants changed. Repair never fails: what can no longer
// be typed is dropped or replaced by a constant.
#include <algorithm>

#include "expression/ExprNodes.h"
#include "platform/OleDate.h"

namespace expression {

namespace {

bool isText(ERetValueType type) { return type == rvText || type == rvName; }

ERetValueType asPlainText(ERetValueType type) { return type == rvName ? rvText : type; }

bool isArithmetic(int oper) { return oper >= CExprBinaryNode::opAdd && oper <= CExprBinaryNode::opDiv; }

NodePtr emptyConstant() { return NewConstant(XVariant()); }

ETypeCheckState worse(ETypeCheckState a, ETypeCheckState b) { return std::max(a, b); }

// The state of an operand that must deliver a type: as it is when it does, else convertible or not.
ETypeCheckState needType(IExprNode* operand, ERetValueType have, ERetValueType need, ETypeCheckState state, ITypeHolder* holder) {
  if (have == need) return state;
  return operand->CanConvertToType(need, holder) ? worse(state, tcConvert) : tcError;
}

}  // namespace

ERetValueType FieldValueType(ITypeHolder* holder, vlx::XObj* field) {
  if (!field) return rvNone;
  if (XChFieldDef* header = field->QueryFieldDef()) {
    EFieldType type;
    if (!holder || !holder->FindFieldType(header, type)) type = header->GetType();
    return CExprConstNode::FieldTypeToValType(type);
  }
  if (auto* named = dynamic_cast<INamed*>(field)) return CExprConstNode::FieldTypeToValType(named->GetFieldType(nullptr));
  return rvText;
}

bool CFieldTypesMap::FindFieldType(vlx::XObj* field, EFieldType& type) {
  const auto found = find(field);
  if (found == end()) return false;
  type = static_cast<EFieldType>(found->second);
  return true;
}

// ---- IExprNode

bool IExprNode::CanConvertToType(ERetValueType type, ITypeHolder* holder) { return isText(type) || doCanConvertToType(type, holder); }

NodePtr IExprNode::ConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (NodePtr converted = doConvertToType(type, holder)) return converted;
  XVariant value;
  switch (type) {
    case rvBool: return NewBoolConstant(true);
    case rvText:
    case rvName: return NodePtr(new CExprToTextNode(this));
    case rvNumber: value.SetTag5(0); return NewConstant(value);
    case rvDate: value.SetDouble(CurrentOleDate()); return NewConstant(value);
    case rvAnyField: return NodePtr(new CExprAnyFieldNode());
    case rvObject: return nullptr;
    default: return emptyConstant();
  }
}

bool IExprNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) { return type == GetReturnValueType(holder); }

NodePtr IExprNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  return type == GetReturnValueType(holder) ? NodePtr(this) : nullptr;
}

ETypeCheckState IExprNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = GetReturnValueType(holder);
  return tcOk;
}

NodePtr IExprNode::CorrectTypes(ITypeHolder*) { return NodePtr(this); }

// ---- CExprBinaryNode

bool CExprBinaryNode::AcceptableTypes(ERetValueType left, ERetValueType right, int oper) {
  left = asPlainText(left);
  right = asPlainText(right);
  if (left == rvAnyField) return IsCompare(oper) && right == rvText;
  if (left != right || left == rvNone) return false;
  switch (oper) {
    case opEQ:
    case opNE: return true;
    case opLike:
    case opNotLike:
    case opContains: return left == rvText;
    case opLE:
    case opLT:
    case opGE:
    case opGT: return left == rvText || left == rvNumber || left == rvDate;
    case opAdd: return left == rvText || left == rvNumber;
    default: return left == rvNumber;
  }
}

ERetValueType CExprBinaryNode::GetReturnValueType(ITypeHolder* holder) {
  if (IsCompare(m_oper)) return rvBool;
  return m_left ? m_left->GetReturnValueType(holder) : rvNone;
}

bool CExprBinaryNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (IExprNode::doCanConvertToType(type, holder)) return true;
  if (!isArithmetic(m_oper) || !AcceptableTypes(type, type, m_oper)) return false;
  if (m_oper == opAdd && isText(type)) return false;
  const auto delivers = [&](IExprNode* operand) { return operand->GetReturnValueType(holder) == type || operand->CanConvertToType(type, holder); };
  return delivers(m_left) && delivers(m_right);
}

NodePtr CExprBinaryNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  if (!doCanConvertToType(type, holder)) return nullptr;
  if (NodePtr left = DoConvert(m_left, type, holder)) m_left = left;
  if (NodePtr right = DoConvert(m_right, type, holder)) m_right = right;
  return NodePtr(this);
}

ETypeCheckState CExprBinaryNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  ERetValueType left, right;
  type = rvNone;
  const ETypeCheckState leftState = m_left->CheckTypes(holder, left);
  if (leftState == tcError) return tcError;
  const ETypeCheckState state = worse(leftState, m_right->CheckTypes(holder, right));
  if (AcceptableTypes(left, right, m_oper)) {
    type = IsCompare(m_oper) ? rvBool : right;
    return state;
  }
  if (IsCompare(m_oper) || m_oper == opAdd) {
    type = right;
    return worse(state, tcConvert);
  }
  type = rvNumber;
  const bool convertible = m_left->CanConvertToType(rvNumber, holder) && m_right->CanConvertToType(rvNumber, holder);
  return convertible ? worse(state, tcConvert) : tcError;
}

NodePtr CExprBinaryNode::CorrectTypes(ITypeHolder* holder) {
  m_left = m_left->CorrectTypes(holder);
  m_right = m_right->CorrectTypes(holder);
  const ERetValueType left = m_left->GetReturnValueType(holder);
  const ERetValueType right = m_right->GetReturnValueType(holder);
  if (AcceptableTypes(left, right, m_oper)) return NodePtr(this);
  if (IsCompare(m_oper)) {
    if (left == rvNone || right == rvNone) return emptyConstant();
    if (left == rvAnyField) {
      m_right = m_right->ConvertToType(rvText, holder);
    } else if (AcceptableTypes(right, right, m_oper) && m_left->CanConvertToType(right, holder)) {
      m_left = m_left->ConvertToType(right, holder);
    } else if (AcceptableTypes(left, left, m_oper) && m_right->CanConvertToType(left, holder)) {
      m_right = m_right->ConvertToType(left, holder);
    } else {
      m_left = m_left->ConvertToType(rvText, holder);
      m_right = m_right->ConvertToType(rvText, holder);
    }
    return NodePtr(this);
  }
  if (left == rvNone) return m_right;
  if (right == rvNone) return m_left;
  if (m_oper == opAdd) {
    m_left = m_left->ConvertToType(rvText, holder);
    m_right = m_right->ConvertToType(rvText, holder);
    return NodePtr(this);
  }
  if (m_left->CanConvertToType(rvNumber, holder) && m_right->CanConvertToType(rvNumber, holder)) return NodePtr(this);
  return m_right;
}

// ---- CExprLogNode

ETypeCheckState CExprLogNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = rvBool;
  ERetValueType left, right;
  ETypeCheckState state = m_left->CheckTypes(holder, left);
  if (state == tcError) return tcError;
  state = needType(m_left, left, rvBool, state, holder);
  if (state == tcError) return tcError;
  state = worse(state, m_right->CheckTypes(holder, right));
  if (state == tcError) return tcError;
  return needType(m_right, right, rvBool, state, holder);
}

NodePtr CExprLogNode::CorrectTypes(ITypeHolder* holder) {
  m_left = m_left->CorrectTypes(holder);
  m_right = m_right->CorrectTypes(holder);
  if (m_left->GetReturnValueType(holder) == rvNone) return m_right;
  if (m_right->GetReturnValueType(holder) == rvNone) return m_left;
  m_left = m_left->ConvertToType(rvBool, holder);
  m_right = m_right->ConvertToType(rvBool, holder);
  NodePtr constant, other;
  if (m_left->GetType() == etConst) {
    constant = m_left;
    other = m_right;
  } else if (m_right->GetType() == etConst) {
    constant = m_right;
    other = m_left;
  } else {
    return NodePtr(this);
  }
  const bool on = CExprConstNode::IsTrue(static_cast<CExprConstNode*>(constant.get())->GetValue());
  return on == (m_oper == oaOr) ? constant : other;
}

// ---- CExprNotNode

ETypeCheckState CExprNotNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = rvBool;
  ERetValueType operand;
  const ETypeCheckState state = m_operand->CheckTypes(holder, operand);
  if (state == tcError) return state;
  return needType(m_operand, operand, rvBool, state, holder);
}

NodePtr CExprNotNode::CorrectTypes(ITypeHolder* holder) {
  m_operand = m_operand->CorrectTypes(holder);
  const ERetValueType type = m_operand->GetReturnValueType(holder);
  if (type == rvNone) return emptyConstant();
  if (type != rvBool) m_operand = m_operand->ConvertToType(rvBool, holder);
  if (m_operand->GetType() != etConst) return NodePtr(this);
  return NewBoolConstant(!CExprConstNode::IsTrue(static_cast<CExprConstNode*>(m_operand.get())->GetValue()));
}

// ---- CExprDotNode

ERetValueType CExprDotNode::GetReturnValueType(ITypeHolder* holder) { return m_right ? m_right->GetReturnValueType(holder) : rvNone; }

bool CExprDotNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || m_right->CanConvertToType(type, holder);
}

NodePtr CExprDotNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  NodePtr right = DoConvert(m_right, type, holder);
  if (!right) return nullptr;
  m_right = right;
  return NodePtr(this);
}

ETypeCheckState CExprDotNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  ERetValueType left;
  const ETypeCheckState leftState = m_left->CheckTypes(holder, left);
  const ETypeCheckState rightState = m_right->CheckTypes(holder, type);
  if (leftState == tcError || rightState == tcError) return tcError;
  return needType(m_left, left, rvObject, worse(leftState, rightState), holder);
}

NodePtr CExprDotNode::CorrectTypes(ITypeHolder* holder) {
  m_left = m_left->CorrectTypes(holder);
  m_right = m_right->CorrectTypes(holder);
  return m_left->CanConvertToType(rvObject, holder) ? NodePtr(this) : m_right;
}

// ---- CExprToTextNode

bool CExprToTextNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || m_operand->CanConvertToType(type, holder);
}

NodePtr CExprToTextNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == rvText) return NodePtr(this);
  if (m_operand->GetReturnValueType(holder) == type) return m_operand;
  if (m_operand->CanConvertToType(type, holder)) return m_operand->ConvertToType(type, holder);
  return nullptr;
}

ETypeCheckState CExprToTextNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  ERetValueType operand;
  type = rvText;
  return m_operand->CheckTypes(holder, operand);
}

NodePtr CExprToTextNode::CorrectTypes(ITypeHolder* holder) {
  m_operand = m_operand->CorrectTypes(holder);
  return NodePtr(this);
}

// ---- CExprValueNode

ERetValueType CExprValueNode::GetReturnValueType(ITypeHolder* holder) { return m_asText ? rvText : FieldValueType(holder, m_field); }

bool CExprValueNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || type == FieldValueType(holder, m_field);
}

NodePtr CExprValueNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  if (isText(type)) m_asText = true;
  else if (type == FieldValueType(holder, m_field)) m_asText = false;
  else return nullptr;
  return NodePtr(this);
}

ETypeCheckState CExprValueNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = FieldValueType(holder, m_field);
  return type != rvNone ? tcOk : tcError;
}

NodePtr CExprValueNode::CorrectTypes(ITypeHolder* holder) {
  return FieldValueType(holder, m_field) != rvNone ? NodePtr(this) : emptyConstant();
}

// ---- CExprIsHiddenNode

ETypeCheckState CExprIsHiddenNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  type = FieldValueType(holder, m_field);
  return type != rvNone ? tcOk : tcError;
}

NodePtr CExprIsHiddenNode::CorrectTypes(ITypeHolder* holder) {
  return FieldValueType(holder, m_field) != rvNone ? NodePtr(this) : NewBoolConstant(true);
}

// ---- CExprConstNode

ERetValueType CExprConstNode::GetReturnValueType(ITypeHolder*) { return m_asText ? rvText : VarTypeToValType(m_value.Tag()); }

bool CExprConstNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  return IExprNode::doCanConvertToType(type, holder) || type == VarTypeToValType(m_value.Tag());
}

NodePtr CExprConstNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  if (isText(type)) m_asText = true;
  else if (type == VarTypeToValType(m_value.Tag())) m_asText = false;
  else return nullptr;
  return NodePtr(this);
}

}  // namespace expression
