// The stored forms of the nodes in layouts 511 and 600: each node writes its kind byte, its
// own fields and then its operands. Layout 511 differs only for variables.
#include "expression/ExprNodes.h"
#include "expression/ExprStorage.h"

namespace expression {

namespace {

constexpr LONG kNoFieldId = -1;
constexpr LONG kStoredAbsLevel = 0x53424108;  // 08 "ABS": the start of a stored "ABSLEVEL" name
constexpr LONG kStoredRelLevel = 0x4C455208;  // 08 "REL"
constexpr size_t kRestOfLevelName = 5;        // "LEVEL"

LONG fieldId(const XPtr<vlx::XObj>& field) {
  XChFieldDef* header = field ? field->QueryFieldDef() : nullptr;
  return header ? header->GetId() : kNoFieldId;
}

vlx::XObj* resolveField(CExprReader& in, LONG id, XPtr<vlx::XObj>& field) {
  if (in.Holder()) in.Holder()->ResolveFieldDef(id, &field);
  return field.get();
}

long valueSize(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kObject:
    case XVariant::kTwoLongs: throw CExprGeneralError();
    case XVariant::kText: return TextSize(value.GetText());
    case XVariant::kByte: return 1;
    case XVariant::kLong: return 4;
    case XVariant::kMoney:
    case XVariant::kNumber:
    case XVariant::kDate: return 8;
    default: return 0;
  }
}

// A constant: kind, tag, value, asText.
long constantSize(const XVariant& value) { return 3 + valueSize(value); }

void saveConstant(CByteWriter& out, const XVariant& value, bool asText) {
  out.U8(IExprNode::etConst);
  out.U8(static_cast<BYTE>(value.Tag()));
  switch (value.Tag()) {
    case XVariant::kObject:
    case XVariant::kTwoLongs: throw CExprGeneralError();
    case XVariant::kText: WriteText(out, value.GetText()); break;
    case XVariant::kByte: out.U8(value.GetByte()); break;
    case XVariant::kLong: out.I32(value.GetLong()); break;
    case XVariant::kMoney: out.I64(value.GetMoney()); break;
    case XVariant::kNumber:
    case XVariant::kDate: out.F64(value.GetDouble()); break;
    default: break;
  }
  WriteFlag(out, asText);
}

void readValue(CExprReader& in, DWORD tag, XVariant& value) {
  switch (tag) {
    case XVariant::kObject:
    case XVariant::kTwoLongs: throw CExprGeneralError();
    case XVariant::kText: value.SetString(in.Text().c_str()); break;
    case XVariant::kByte: value.SetTag4(in.Byte() ? 1 : 0); break;
    case XVariant::kLong: value.SetTag5(in.Int32()); break;
    case XVariant::kMoney: value.SetMoney(in.Int64()); break;
    case XVariant::kNumber:
    case XVariant::kDate:
      value.Reset(tag);
      value.SetDouble(in.Double());
      break;
    default: value.Reset(); break;
  }
}

// Two operands, the right one read only after a readable left one.
bool readPair(CExprReader& in, NodePtr& left, NodePtr& right) {
  left = IExprNode::Load(in);
  if (left) right = IExprNode::Load(in);
  return left && right;
}

}  // namespace

void IExprNode::Save(CByteWriter& out, int) { out.U8(static_cast<BYTE>(GetType())); }

NodePtr IExprNode::Load(CExprReader& in) {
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
    if (node->From(in)) return node;
  } catch (...) {
  }
  in.Fail();
  return kind == etBinary ? NewBoolConstant(false) : nullptr;
}

// ---- two operands

long CExprLogNode::Size(int layout) { return 2 + m_left->Size(layout) + m_right->Size(layout); }

void CExprLogNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  out.U8(static_cast<BYTE>(m_oper));
  m_left->Save(out, layout);
  m_right->Save(out, layout);
}

bool CExprLogNode::From(CExprReader& in) {
  const BYTE oper = in.Byte();
  if (oper != oaOr && oper != oaAnd) throw CBufferOverflowExcept();
  m_oper = static_cast<EOrAndOper>(oper);
  return readPair(in, m_left, m_right);
}

long CExprBinaryNode::Size(int layout) { return 2 + m_left->Size(layout) + m_right->Size(layout); }

void CExprBinaryNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  out.U8(static_cast<BYTE>(m_oper));
  m_left->Save(out, layout);
  m_right->Save(out, layout);
}

// An operator byte outside the known operators is damage, not a tree to evaluate later.
bool CExprBinaryNode::From(CExprReader& in) {
  const BYTE oper = in.Byte();
  if (!IsValidOper(oper)) throw CBufferOverflowExcept();
  m_oper = static_cast<EBinaryOper>(oper);
  return readPair(in, m_left, m_right);
}

long CExprDotNode::Size(int layout) { return 1 + m_left->Size(layout) + m_right->Size(layout); }

void CExprDotNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  m_left->Save(out, layout);
  m_right->Save(out, layout);
}

bool CExprDotNode::From(CExprReader& in) { return readPair(in, m_left, m_right); }

// ---- one operand

long CExprNotNode::Size(int layout) { return 1 + m_operand->Size(layout); }

void CExprNotNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  m_operand->Save(out, layout);
}

bool CExprNotNode::From(CExprReader& in) { return (m_operand = Load(in)) != nullptr; }

long CExprToTextNode::Size(int layout) { return 1 + m_operand->Size(layout); }

void CExprToTextNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  m_operand->Save(out, layout);
}

bool CExprToTextNode::From(CExprReader& in) { return (m_operand = Load(in)) != nullptr; }

// ---- fields

void CExprValueNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  out.I32(fieldId(m_field));
  WriteFlag(out, m_asText);
}

bool CExprValueNode::From(CExprReader& in) {
  const LONG id = in.Int32();
  resolveField(in, id, m_field);
  m_asText = in.Flag();
  return m_field != nullptr;
}

void CExprIsHiddenNode::Save(CByteWriter& out, int layout) {
  IExprNode::Save(out, layout);
  out.U8(static_cast<BYTE>(m_oper));
  out.I32(fieldId(m_field));
}

bool CExprIsHiddenNode::From(CExprReader& in) {
  const BYTE oper = in.Byte();
  if (oper > hoIsNotEmpty) throw CBufferOverflowExcept();
  m_oper = static_cast<EOPerator>(oper);
  return resolveField(in, in.Int32(), m_field) != nullptr;
}

// ---- constants and variables

long CExprConstNode::Size(int) { return constantSize(m_value); }

void CExprConstNode::Save(CByteWriter& out, int) { saveConstant(out, m_value, m_asText); }

bool CExprConstNode::From(CExprReader& in) {
  readValue(in, in.Byte(), m_value);
  m_asText = in.Flag();
  return true;
}

// Layout 511 keeps no named constants: their current value stands in their place.
long CExprVarNode::Size(int layout) {
  if (layout == elLayout600) return 5;
  if (m_id >= 0) {
    XVariant value;
    ConstantValue(value);
    return constantSize(value);
  }
  return 5 + TextSize(Name());
}

void CExprVarNode::Save(CByteWriter& out, int layout) {
  if (layout == elLayout600) {
    IExprNode::Save(out, layout);
    out.I32(m_id);
  } else if (m_id >= 0) {
    XVariant value;
    ConstantValue(value);
    saveConstant(out, value, false);
  } else {
    IExprNode::Save(out, layout);
    WriteText(out, Name());
    out.I32(Type());
  }
}

bool CExprVarNode::From(CExprReader& in) {
  const LONG v = in.Int32();
  if (v == kStoredAbsLevel || v == kStoredRelLevel) {
    m_id = v == kStoredAbsLevel ? idAbsLevel : idRelLevel;
    in.Skip(kRestOfLevelName);
    in.Int32();  // the value type
  } else {
    m_id = v;
    XPtr<vlx::XObj> constant;
    if (v >= 0 && in.Holder() && in.Holder()->ResolveConstant(v, &constant)) m_constant = XPtr<XChConstant>(constant.get());
  }
  return true;
}

}  // namespace expression
