#include "VLZtsm/CExprVarNode.h"

#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprNotNode.h"
#include "VLZtsm/ICountContext.h"
#include "expression/CExprReader.h"
#include "expression/ConstantStorage.h"
#include "expression/ExprValues.h"
#include "expression/ExprWriter.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace expression {

namespace {

constexpr LONG kStoredAbsLevel = 0x53424108;  // 08 "ABS": the start of a stored "ABSLEVEL" name
constexpr LONG kStoredRelLevel = 0x4C455208;  // 08 "REL"
constexpr size_t kRestOfLevelName = 5;        // "LEVEL"

}  // namespace

CExprVarNode::CExprVarNode(XChConstant* constant) : m_constant(constant), m_id(constant ? constant->GetId() : 0) {}

CExprVarNode::CExprVarNode(const std::u16string& name, ERetValueType) {
  if (name == u"ABSLEVEL") m_id = idAbsLevel;
  else if (name == u"RELLEVEL") m_id = idRelLevel;
}

bool CExprVarNode::ConstantValue(XVariant& value) const {
  value.Reset();
  auto* object = dynamic_cast<XObject*>(m_constant.get());
  return object && object->GetValue(&value);
}

ERetValueType CExprVarNode::Type() {
  if (!m_constant) return m_id < 0 ? rvNumber : rvNone;
  XVariant value;
  ConstantValue(value);
  return CExprConstNode::VarTypeToValType(value.Tag());
}

const WCHAR* CExprVarNode::Name(std::u16string& name) {
  name = Name();
  return name.c_str();
}

std::u16string CExprVarNode::Name() {
  if (m_constant) {
    auto* object = dynamic_cast<XObject*>(m_constant.get());
    return object ? object->GetName().str() : std::u16string();
  }
  if (m_id == idAbsLevel) return u"ABSLEVEL";
  if (m_id == idRelLevel) return u"RELLEVEL";
  return std::u16string();
}

void CExprVarNode::ToString(std::u16string& text, XLocaleInfo*) {
  if (m_id < 0) {
    text += Name();
    return;
  }
  text += u"[$";
  text += Name();
  text += u']';
}

void CExprVarNode::Count(ICountContext* context, XVariant& result) {
  if (m_constant) {
    ConstantValue(result);
    return;
  }
  if (!context->GetVariable(Name(), result)) throw CExprCountExcept(CExprCountExcept::ceUnknownVariable);
}

NodePtr CExprVarNode::DeleteNots(bool negate) { return negate ? NodePtr(new CExprNotNode(this)) : NodePtr(this); }

// Layout 511 keeps no named constants: their current value stands in their place.
long CExprVarNode::Size(int layout) {
  if (layout == elLayout600) return 5;
  if (m_id >= 0) {
    XVariant value;
    ConstantValue(value);
    return ConstantSize(value);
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
    SaveConstant(out, value, false);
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
