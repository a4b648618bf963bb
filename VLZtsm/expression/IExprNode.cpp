// What every node kind shares: the text form in parentheses by priority, the conversions to a
// type, and the reading of a node by its kind byte.
#include "VLZtsm/IExprNode.h"

#include "VLZtsm/CExprAnyFieldNode.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExprNotNode.h"
#include "VLZtsm/CExprToTextNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExprDotNode.h"
#include "VLZtsm/CExprLevelNode.h"
#include "expression/CExprReader.h"
#include "expression/ExprValues.h"
#include "platform/OleDate.h"

namespace expression {

void IExprNode::Stringize(std::u16string& text, XLocaleInfo* locale, int outerPriority) {
  const bool parenthesised = outerPriority < GetPriority();
  if (parenthesised) text += u'(';
  ToString(text, locale);
  if (parenthesised) text += u')';
}

bool IExprNode::CanConvertToType(ERetValueType type, ITypeHolder* holder) { return IsTextType(type) || doCanConvertToType(type, holder); }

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
    default: return NewEmptyConstant();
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

void IExprNode::Save(CByteWriter& out, int) { out.U8(static_cast<BYTE>(GetType())); }

NodePtr IExprNode::Load(CExprReader& in) {
  if (in.TooDeep()) return nullptr;
  const BYTE kind = in.Byte();
  NodePtr node;
  switch (kind) {
    case etLogical: node = new CExprLogNode(); break;
    case etNot: node = new CExprNotNode(); break;
    case etBinary: node = new CExprBinaryNode(); break;
    case etValue: node = new CExprValueNode(); break;
    case etConst: node = new CExprConstNode(); break;
    case etIsHidden: node = new CExprIsHiddenNode(); break;
    case etVar: node = new CExprVarNode(); break;
    case etDot: node = new CExprDotNode(); break;
    case etAnyField: node = new CExprAnyFieldNode(); break;
    case etLevel: node = new CExprLevelNode(); break;
    case etToText: node = new CExprToTextNode(); break;
    default: return nullptr;
  }
  try {
    CExprReader::CNesting nesting(in);
    if (!in.TooDeep() && node->From(in)) return node;
  } catch (...) {
  }
  in.Fail();
  return kind == etBinary ? NewBoolConstant(false) : nullptr;
}

}  // namespace expression
